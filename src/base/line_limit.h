// The longest dictionary line that the lookup reads whole, its newline included.
#pragma once
#include <cstdint>

constexpr int32_t max_line_bytes = 8191;
