// Replaces the punctuation a codeset lacks by its plain spelling, asking iconv what it holds.
#include "selection/plain_punctuation_text.h"

#include <iconv.h>

#include <cstdint>
#include <cwchar>

#include "base/plain_punctuation.h"
#include "base/utf8_character.h"

namespace {

// glibc's wchar_t holds the code point itself.
constexpr char code_point_encoding[] = "WCHAR_T";
constexpr size_t iconv_failed = static_cast<size_t>(-1);
constexpr int32_t longest_utf8_bytes = 4;
constexpr size_t longest_character_bytes = 16;

// Stands for a byte that begins no UTF-8 character: it has no plain equivalent.
constexpr char32_t no_character = U'\ufffd';

// iconv_open fails with (iconv_t)-1.
bool opened(iconv_t conversion) {
    return reinterpret_cast<intptr_t>(conversion) != -1;
}

// A codeset that iconv does not know is taken to hold everything: nothing is replaced.
bool codeset_holds(iconv_t conversion, char32_t code_point) {
    if (!opened(conversion)) return true;
    auto wide = static_cast<wchar_t>(code_point);
    char *in = reinterpret_cast<char *>(&wide);
    size_t in_left = sizeof wide;
    char spelt[longest_character_bytes];
    char *out = spelt;
    size_t out_left = sizeof spelt;
    iconv(conversion, nullptr, nullptr, nullptr, nullptr);
    return iconv(conversion, &in, &in_left, &out, &out_left) != iconv_failed;
}

// One character of the owner's text: a Latin-1 byte is its own code point, and a byte that
// begins no UTF-8 character stands alone.
Utf8Character next_character(const unsigned char *bytes, long left, SelectionEncoding encoding) {
    if (encoding == SelectionEncoding::latin1) return {bytes[0], 1};
    const auto window = static_cast<int32_t>(left < longest_utf8_bytes ? left : longest_utf8_bytes);
    const Utf8Character character = decode_utf8(bytes, window);
    return character.length > 0 ? character : Utf8Character{no_character, 1};
}

}  // namespace

std::string with_plain_punctuation(const unsigned char *bytes, long count,
                                   SelectionEncoding encoding, const char *codeset) {
    iconv_t conversion = iconv_open(codeset, code_point_encoding);
    std::string text;
    for (long i = 0; i < count;) {
        const Utf8Character character = next_character(bytes + i, count - i, encoding);
        const std::string_view plain = plain_equivalent(character.code_point);
        if (!plain.empty() && !codeset_holds(conversion, character.code_point)) {
            text += plain;
        } else {
            text.append(reinterpret_cast<const char *>(bytes + i),
                        static_cast<size_t>(character.length));
        }
        i += character.length;
    }
    if (opened(conversion)) iconv_close(conversion);
    return text;
}
