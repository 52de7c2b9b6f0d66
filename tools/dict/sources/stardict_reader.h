// StarDict dictionaries: NAME.ifo with NAME.idx (or .idx.gz) and NAME.dict (or .dict.dz).
#pragma once
#include <string>

#include "dict/output/line_set.h"

bool read_stardict(const std::string &ifo_path, LineSet &set);
