// The bracket codes of GCIDE's notation: ['e] for é, [ae] for æ, [deg] for °.
#pragma once
#include <cstddef>
#include <string_view>

// The character that the code between the brackets stands for, in UTF-8; empty for another
// text in brackets ("Obs.", "F. See ...").
std::string_view gcide_code_text(std::string_view code);
size_t gcide_code_count();
