// dictd databases: NAME.index with NAME.dict.dz or NAME.dict.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "dict/output/line_set.h"

// dictd's base 64 (A-Z a-z 0-9 + /, most significant digit first); -1 when not a number.
int64_t decode_dictd_number(std::string_view digits);
bool read_dictd(const std::string &index_path, LineSet &set);
