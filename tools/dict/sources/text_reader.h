// Tab-separated text: a headword, a tab and the definition on each line, in any order.
#pragma once
#include <string>

#include "dict/output/line_set.h"

bool read_text(const std::string &path, LineSet &set);
