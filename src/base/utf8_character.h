// One character of a UTF-8 text: the selection and the lookup read typographic punctuation by it.
#pragma once
#include <cstdint>

// One UTF-8 character: its code point and its length in bytes, 0 for a byte that begins none
// (a stray continuation, a cut or over-long sequence).
struct Utf8Character {
    char32_t code_point;
    int32_t length;
};

Utf8Character decode_utf8(const unsigned char *bytes, int32_t count);
