// Cleaning of the selection text: pure, no X.
#pragma once
#include <cstdint>

// True when n bytes fit a buffer of capacity bytes with their NUL, and n is not 0.
constexpr bool selection_length_fits(long n, int32_t capacity) {
    return n > 0 && n < capacity;
}

// Stores a NUL at count, then clears trailing control bytes down to index 1; returns the new count.
int32_t strip_trailing_control_bytes(char *buffer, int32_t count);
