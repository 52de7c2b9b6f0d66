// The order of a dictionary's lines: byte by byte, each byte taken as unsigned, a line that is
// a prefix of another before it. The lookup's scan stops at the first line that sorts after
// its form, so every line must sort before or equal the one below it.
#pragma once
#include <string_view>

// std::string_view compares its chars as unsigned bytes, through char_traits<char>.
constexpr bool sorts_before(std::string_view a, std::string_view b) {
    return a < b;
}
