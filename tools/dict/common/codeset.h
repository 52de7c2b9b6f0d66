// Conversion of UTF-8 text into another codeset and validation of bytes in a codeset (iconv).
#pragma once
#include <iconv.h>

#include <cstdint>
#include <string>
#include <string_view>

struct Conversion {
    iconv_t descriptor;
    std::string to;  // for messages
};

// Reports an unknown codeset, or one the lookup cannot read, and returns false.
bool open_conversion(Conversion &conversion, const char *to, const char *from);
// From UTF-8 into codeset, transliterating what it cannot hold where it can (oe for œ).
bool open_output_conversion(Conversion &conversion, const char *codeset);
void close_conversion(Conversion &conversion);

// A character that the target codeset cannot hold becomes its transliteration or "?";
// replaced counts the question marks.
std::string convert_utf8(Conversion &conversion, std::string_view utf8, int64_t &replaced);
// A headword, character by character, with the ASCII letters of the result lowered when lower
// is set; false when a character has neither a place in the codeset nor a transliteration.
bool convert_headword(Conversion &conversion, std::string_view utf8, bool lower,
                      std::string &converted);
// The position of the first byte that is not part of a character of the source codeset, or
// -1 when all are.
int64_t first_invalid_byte(Conversion &conversion, std::string_view bytes);
