// Turning source text into dictionary text: one line, ASCII-lower headwords, valid UTF-8.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Some editors begin a UTF-8 file with it.
constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";

// dictd marks cross-references with braces, which a dictd article's text drops.
enum class Braces { kept, dropped };

// Control bytes, blanks and their runs become one space, none at either end.
std::string fold_text(std::string_view raw, Braces braces);
// Without the white space of Unicode (no-break spaces, the em and en spaces, the ideographic
// space and the like, and the byte order mark) and ASCII blanks at either end.
std::string_view trim_unicode_space(std::string_view text);
// The lookup lowers only ASCII letters, so only those are lowered here.
void lower_ascii(std::string &text);
bool equal_ignoring_ascii_case(std::string_view a, std::string_view b);

// Appends the UTF-8 of a code point; one that no character has becomes U+FFFD.
void append_utf8(std::string &text, uint32_t code_point);
// Length of the UTF-8 character at text[at], or 0 when the bytes there do not form one.
int utf8_character_length(std::string_view text, size_t at);
// The largest length of at most limit bytes that does not split a UTF-8 character.
size_t utf8_boundary(std::string_view text, size_t limit);

struct InvalidBytes {
    int64_t count = 0;
    int64_t first = -1;  // position of the first one in the text as it came
};
InvalidBytes drop_invalid_utf8(std::string &text);
