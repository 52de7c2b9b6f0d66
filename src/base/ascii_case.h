// ASCII case: the only letters the lookup lowers, and so the only ones the dictionary tool does.
#pragma once

constexpr bool is_ascii_upper(unsigned char byte) {
    return byte >= 'A' && byte <= 'Z';
}

constexpr char lower_ascii_byte(char byte) {
    return is_ascii_upper(static_cast<unsigned char>(byte)) ? static_cast<char>(byte + ('a' - 'A'))
                                                            : byte;
}
