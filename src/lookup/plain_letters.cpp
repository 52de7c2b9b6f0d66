// Reduces a form's letters to plain ones through iconv's transliteration.
#include "lookup/plain_letters.h"

#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr char ascii_transliteration[] = "ASCII//TRANSLIT";
// No character transliterates to more than a few letters (… to "...", ﬃ to "ffi").
constexpr size_t plain_bytes_per_byte = 4;
constexpr size_t iconv_failed = static_cast<size_t>(-1);

bool is_ascii(const char *text, int32_t length) {
    return std::all_of(text, text + length,
                       [](char byte) { return static_cast<unsigned char>(byte) < 128; });
}

// The transliterated text, or an empty one when iconv refuses the codeset or a byte.
std::string transliterated(const char *text, int32_t length, const char *codeset) {
    iconv_t conversion = iconv_open(ascii_transliteration, codeset);
    // iconv_open fails with (iconv_t)-1.
    if (reinterpret_cast<intptr_t>(conversion) == -1) return {};
    std::string plain(static_cast<size_t>(length) * plain_bytes_per_byte, '\0');
    char *in = const_cast<char *>(text);
    size_t in_left = static_cast<size_t>(length);
    char *out = plain.data();
    size_t out_left = plain.size();
    const size_t result = iconv(conversion, &in, &in_left, &out, &out_left);
    iconv_close(conversion);
    if (result == iconv_failed) return {};
    plain.resize(plain.size() - out_left);
    return plain;
}

}  // namespace

QueryForm *plain_letter_form(const QueryForm *form, const char *codeset) {
    if (is_ascii(form->text, form->length)) return nullptr;
    const std::string plain = transliterated(form->text, form->length, codeset);
    const auto unknown = [](const char *begin, const char *end) {
        return std::count(begin, end, '?');
    };
    if (plain.empty() || unknown(plain.data(), plain.data() + plain.size()) !=
                             unknown(form->text, form->text + form->length)) {
        return nullptr;
    }
    return query_form_from(plain.data(), static_cast<int32_t>(plain.size()));
}
