// The plain ASCII spelling of the typographic punctuation that browsers and editors hand over:
// the one mapping that the selection's conversion and the lookup's forms share.
#pragma once
#include <string_view>

struct PlainEquivalent {
    char32_t code_point;
    std::string_view plain;
};

inline constexpr PlainEquivalent plain_equivalents[] = {
    {U'\u2019', "'"}, {U'\u2018', "'"}, {U'\u02bc', "'"},   {U'\u201c', "\""}, {U'\u201d', "\""},
    {U'\u2013', "-"}, {U'\u2014', "-"}, {U'\u2026', "..."}, {U'\u00a0', " "},
};

inline constexpr std::string_view ascii_apostrophe = "'";

// The plain spelling of the character, or an empty view when it has none.
constexpr std::string_view plain_equivalent(char32_t code_point) {
    for (const PlainEquivalent &equivalent : plain_equivalents) {
        if (equivalent.code_point == code_point) return equivalent.plain;
    }
    return {};
}
