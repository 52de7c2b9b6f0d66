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

// Reports an unknown codeset and returns false.
bool open_conversion(Conversion &conversion, const char *to, const char *from);
void close_conversion(Conversion &conversion);

// Characters that the target codeset cannot hold are left out and counted in skipped.
std::string convert_utf8(Conversion &conversion, std::string_view utf8, int64_t &skipped);
// The position of the first byte that is not part of a character of the source codeset, or
// -1 when all are.
int64_t first_invalid_byte(Conversion &conversion, std::string_view bytes);
