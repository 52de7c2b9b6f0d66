// Classifies dictionary lines against one form and keeps the lines that form finds.
#include "lookup/form_scan.h"

namespace {

constexpr unsigned char first_stop_byte = 'A';
constexpr unsigned char last_stop_byte = 'z';

enum class LineClass { passed_over, after_key, exact, prefix };

bool passes_over(unsigned char byte, unsigned char wanted) {
    return byte < first_stop_byte || byte > last_stop_byte || byte < wanted;
}

// Bytes compare unsigned, as the file is sorted; only a letter or one of [\]^_` that sorts
// after the key's byte ends the scan.
LineClass classify_line(const DictionaryLine &line, const char *key, int32_t length) {
    for (int32_t i = 0; i < length; ++i) {
        // The line ran out while still equal to the key, so it sorts before the key and the scan
        // goes on.
        if (i >= line.length) return LineClass::passed_over;
        const auto byte = static_cast<unsigned char>(line.bytes[i]);
        const auto wanted = static_cast<unsigned char>(key[i]);
        if (byte == wanted) continue;
        // With the key "cat", "dog" ends the scan because d lies above c. "Zoo" and "c-section" do
        // not: Z lies below c, and the hyphen is outside A to z.
        return passes_over(byte, wanted) ? LineClass::passed_over : LineClass::after_key;
    }
    // The tab must stand right after the key: for "cat", a line "cats" plus tab is a prefix, and
    // so is a bare "cat" with no tab.
    return length < line.length && line.bytes[length] == '\t' ? LineClass::exact
                                                              : LineClass::prefix;
}

void keep(FormScan &scan, ResultEntry *entry) {
    if (scan.last == nullptr) {
        scan.first = entry;
    } else {
        scan.last->next = entry;
    }
    scan.last = entry;
    if (++scan.kept == max_kept_lines) scan.collecting = false;
}

}  // namespace

FormScan form_scan_start(const char *key, int32_t length, KeyMatch match) {
    return {key, length, match, false, true, 0, nullptr, nullptr};
}

void form_scan_line(FormScan &scan, const DictionaryLine &line) {
    const LineClass kind = classify_line(line, scan.key, scan.length);
    if (kind == LineClass::passed_over) return;
    // A tab sorts below the printable bytes, so exact lines come before longer headwords, and the
    // first prefix line shows that no exact one is left.
    if (kind == LineClass::after_key ||
        (kind == LineClass::prefix && (scan.match == KeyMatch::equals || scan.found_exact))) {
        scan.collecting = false;
        return;
    }
    ResultEntry *entry = result_entry_from(line.bytes, line.length, scan.length);
    if (entry == nullptr) {
        scan.collecting = false;
        return;
    }
    keep(scan, entry);
    // One prefix line is enough for a form, while exact lines go on being kept, as a headword may
    // fill several lines.
    if (kind == LineClass::prefix) {
        scan.collecting = false;
    } else {
        scan.found_exact = true;
    }
}

bool form_scan_passes_first_byte(const FormScan &scan, unsigned char first_byte) {
    // An empty key matches every line, so no first byte can rule one out.
    if (scan.length == 0) return false;
    const auto wanted = static_cast<unsigned char>(scan.key[0]);
    return first_byte != wanted && passes_over(first_byte, wanted);
}
