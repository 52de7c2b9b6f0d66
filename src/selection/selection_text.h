// Cleaning of the selection text and the choice of its conversion: pure, no X.
#pragma once
#include <cstdint>

#include "base/codeset_name.h"

// True when n bytes fit a buffer of capacity bytes with their NUL, and n is not 0.
constexpr bool selection_length_fits(long n, int32_t capacity) {
    return n > 0 && n < capacity;
}

// Stores a NUL at count, then clears trailing control bytes down to index 1; returns the new count.
int32_t strip_trailing_control_bytes(char *buffer, int32_t count);

// How the owner encoded the bytes: UTF8_STRING holds UTF-8, STRING holds ISO 8859-1.
enum class SelectionEncoding { utf8, latin1 };

// True when the bytes must be converted to reach the locale's encoding: ASCII is the same in
// every locale, and UTF-8 needs nothing in a UTF-8 locale.
bool selection_needs_conversion(const unsigned char *bytes, long count, SelectionEncoding encoding,
                                bool locale_is_utf8);
