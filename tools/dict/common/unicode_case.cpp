// Decodes each character and asks a locale of its own, so that the tool's locale plays no part.
#include "dict/common/unicode_case.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cstdint>

#include "dict/common/text_fold.h"

namespace {

constexpr char unicode_locale[] = "C.UTF-8";
// The C library raises one character to one, but capitals write ß as SS: STRASSE.
constexpr uint32_t sharp_s = 0xDF;
constexpr char sharp_s_raised[] = "SS";

// The C library's tables of Unicode; without them those of ASCII, which leave other letters
// as they are.
locale_t unicode_tables() {
    static const locale_t tables = [] {
        const locale_t unicode = newlocale(LC_CTYPE_MASK, unicode_locale, nullptr);
        return unicode != nullptr ? unicode : newlocale(LC_CTYPE_MASK, "C", nullptr);
    }();
    return tables;
}

uint32_t decode(std::string_view text, size_t at, int length) {
    constexpr unsigned char lead_bits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    uint32_t code_point = static_cast<unsigned char>(text[at]) & lead_bits[length];
    for (int i = 1; i < length; ++i) {
        code_point = (code_point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    return code_point;
}

// Calls change on each character of text; a byte that begins none is copied as it is, or left
// out when keep_invalid is false.
template <typename Change>
std::string map_characters(std::string_view text, bool keep_invalid, Change change) {
    std::string mapped;
    mapped.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const int length = utf8_character_length(text, at);
        if (length == 0) {
            if (keep_invalid) mapped += text[at];
            ++at;
            continue;
        }
        change(mapped, decode(text, at, length));
        at += length;
    }
    return mapped;
}

void append_changed(std::string &to, uint32_t code_point, wint_t changed) {
    append_utf8(to, changed == WEOF ? code_point : static_cast<uint32_t>(changed));
}

}  // namespace

std::string lower_unicode(std::string_view text) {
    return map_characters(text, true, [](std::string &to, uint32_t code_point) {
        append_changed(to, code_point,
                       towlower_l(static_cast<wint_t>(code_point), unicode_tables()));
    });
}

std::string upper_unicode(std::string_view text) {
    return map_characters(text, true, [](std::string &to, uint32_t code_point) {
        if (code_point == sharp_s) {
            to += sharp_s_raised;
            return;
        }
        append_changed(to, code_point,
                       towupper_l(static_cast<wint_t>(code_point), unicode_tables()));
    });
}

std::string capitalised(std::string_view text) {
    if (text.empty()) return {};
    const int length = std::max(1, utf8_character_length(text, 0));
    return upper_unicode(text.substr(0, length)) + std::string(text.substr(length));
}

std::string dictd_fold(std::string_view text) {
    bool blank_pending = false;
    return map_characters(text, false, [&](std::string &to, uint32_t code_point) {
        const auto wide = static_cast<wint_t>(code_point);
        if (iswspace_l(wide, unicode_tables())) {
            blank_pending = true;
            return;
        }
        if (!iswalnum_l(wide, unicode_tables())) return;
        if (blank_pending && !to.empty()) to += ' ';
        blank_pending = false;
        append_changed(to, code_point, towlower_l(wide, unicode_tables()));
    });
}
