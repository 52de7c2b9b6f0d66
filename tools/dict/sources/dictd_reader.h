// dictd databases: NAME.index with NAME.dict.dz or NAME.dict.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "dict/output/line_set.h"

struct IndexLine {
    std::string_view headword;
    int64_t offset;
    int64_t size;
};

// dictd's base 64 (A-Z a-z 0-9 + /, most significant digit first); -1 when not a number.
int64_t decode_dictd_number(std::string_view digits);
// headword, tab, offset, tab, size, and possibly further fields, before an LF or a CR LF;
// false when the line is not one.
bool parse_index_line(std::string_view line, IndexLine &parsed);
// NAME.dict.dz or NAME.dict beside NAME.index, the first that can be read; empty when neither.
std::string dictd_data_path(const std::string &index_path);
bool read_dictd(const std::string &index_path, LineSet &set);
