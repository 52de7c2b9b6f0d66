// Runs iconv over one line at a time, each line starting and ending in the initial shift state.
#include "dict/common/codeset.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "base/codeset_name.h"
#include "dict/common/report.h"
#include "dict/common/text_fold.h"

namespace {

constexpr size_t conversion_slack_bytes = 64;
constexpr char transliterating[] = "//TRANSLIT";
// The lookup finds lines by these bytes, so a codeset must write them as ASCII does.
constexpr std::string_view lookup_bytes =
    "\t\n?abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
// What iconv writes for a character that has no transliteration.
constexpr char unknown_character = '?';

// One iconv call from in into out after its first used bytes; an empty in asks for the
// bytes that return to the initial shift state. Returns errno of a failed call, else 0.
int convert_step(Conversion &conversion, std::string_view &in, std::string &out, size_t &used) {
    if (out.size() - used < in.size() + conversion_slack_bytes) {
        out.resize(used + 2 * in.size() + conversion_slack_bytes);
    }
    char *in_bytes = const_cast<char *>(in.data());
    size_t in_left = in.size();
    char *out_bytes = out.data() + used;
    size_t out_left = out.size() - used;
    const size_t result = iconv(conversion.descriptor, in_left > 0 ? &in_bytes : nullptr, &in_left,
                                &out_bytes, &out_left);
    const int error = result == static_cast<size_t>(-1) ? errno : 0;
    used = out.size() - out_left;
    in.remove_prefix(in.size() - in_left);
    if (error == E2BIG) out.resize(2 * out.size());
    return error;
}

bool is_bad_input(int error) {
    return error == EILSEQ || error == EINVAL;
}

// The whole of in converted; a character that fails becomes the codeset's "?".
std::string convert_all(Conversion &conversion, std::string_view in) {
    std::string out;
    size_t used = 0;
    while (!in.empty()) {
        if (!is_bad_input(convert_step(conversion, in, out, used))) continue;
        const int length = utf8_character_length(in, 0);
        in.remove_prefix(length > 0 ? length : 1);
        std::string_view question(&unknown_character, 1);
        convert_step(conversion, question, out, used);
    }
    convert_step(conversion, in, out, used);
    out.resize(used);
    return out;
}

bool open_descriptor(Conversion &conversion, const std::string &to, const char *from,
                     const char *codeset) {
    conversion.descriptor = iconv_open(to.c_str(), from);
    // iconv_open fails with (iconv_t)-1.
    if (reinterpret_cast<intptr_t>(conversion.descriptor) != -1) return true;
    if (errno == EINVAL) {
        report("unknown codeset %s", codeset);
    } else {
        report("cannot convert from %s to %s: %s", from, to.c_str(), std::strerror(errno));
    }
    return false;
}

// Refuses UTF-16, UTF-32, EBCDIC and the like, whose tab, newline or letters differ from ASCII.
bool suits_lookup(const char *codeset) {
    Conversion probe;
    if (!open_descriptor(probe, codeset, utf8_codeset, codeset)) return false;
    const bool suits = convert_all(probe, lookup_bytes) == lookup_bytes;
    close_conversion(probe);
    if (!suits) {
        report(
            "codeset %s writes tab, newline or the ASCII letters otherwise than ASCII; "
            "the lookup cannot read it",
            codeset);
    }
    return suits;
}

int64_t count_unknown(std::string_view text) {
    return std::count(text.begin(), text.end(), unknown_character);
}

}  // namespace

bool open_conversion(Conversion &conversion, const char *to, const char *from) {
    const char *codeset = std::strcmp(to, utf8_codeset) == 0 ? from : to;
    if (!suits_lookup(codeset) || !open_descriptor(conversion, to, from, codeset)) return false;
    conversion.to = to;
    return true;
}

bool open_output_conversion(Conversion &conversion, const char *codeset) {
    if (!suits_lookup(codeset)) return false;
    if (!open_descriptor(conversion, std::string(codeset) + transliterating, utf8_codeset,
                         codeset)) {
        return false;
    }
    conversion.to = codeset;
    return true;
}

void close_conversion(Conversion &conversion) {
    iconv_close(conversion.descriptor);
}

std::string convert_utf8(Conversion &conversion, std::string_view utf8, int64_t &replaced) {
    std::string out = convert_all(conversion, utf8);
    replaced += std::max<int64_t>(0, count_unknown(out) - count_unknown(utf8));
    return out;
}

bool convert_headword(Conversion &conversion, std::string_view utf8, bool lower,
                      std::string &converted) {
    converted.clear();
    for (size_t at = 0; at < utf8.size();) {
        const size_t length = std::max(1, utf8_character_length(utf8, at));
        const std::string_view character = utf8.substr(at, length);
        std::string out = convert_all(conversion, character);
        if (count_unknown(out) > count_unknown(character)) return false;
        // A byte below 128 in a multibyte character may be a letter's code: only a character
        // written all in ASCII is lowered.
        if (lower && std::all_of(out.begin(), out.end(), [](char byte) { return byte >= 0; })) {
            lower_ascii(out);
        }
        converted += out;
        at += length;
    }
    return true;
}

int64_t first_invalid_byte(Conversion &conversion, std::string_view bytes) {
    const size_t size = bytes.size();
    std::string out;
    size_t used = 0;
    while (!bytes.empty()) {
        if (!is_bad_input(convert_step(conversion, bytes, out, used))) continue;
        iconv(conversion.descriptor, nullptr, nullptr, nullptr, nullptr);
        return static_cast<int64_t>(size - bytes.size());
    }
    convert_step(conversion, bytes, out, used);
    return -1;
}
