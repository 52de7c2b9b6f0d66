// Byte classes shared by the selection text, the query forms, the dictionary entries and the
// dictionary tool.
#pragma once

// 0..31 and 127; bytes of 128 and above are never control bytes.
constexpr bool is_control_byte(unsigned char byte) {
    return byte < 32 || byte == 127;
}
