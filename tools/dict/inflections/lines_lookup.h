// What quillpop would show for a selection, asked of a dictionary held in memory as sorted lines.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The indexes of the lines that the lookup returns for the selection, in order; none when it
// finds nothing. The lines must be sorted in unsigned byte order and hold no newline.
std::vector<size_t> shown_lines(const std::vector<std::string> &sorted, std::string_view selection);
std::vector<size_t> shown_lines(const std::vector<std::string_view> &sorted,
                                std::string_view selection);
