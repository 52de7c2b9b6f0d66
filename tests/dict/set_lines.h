// The lines of a LineSet as strings, to compare them, and strings given to a set as its lines.
#pragma once
#include <string>
#include <vector>

#include "dict/output/line_set.h"

inline std::vector<std::string> lines_of_set(const LineSet &set) {
    return {set.lines.begin(), set.lines.end()};
}

inline void add_lines(LineSet &set, const std::vector<std::string> &lines) {
    for (const std::string &line : lines) add_line(set, line);
}
