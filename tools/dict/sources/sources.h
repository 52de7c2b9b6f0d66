// Which reader a source needs, told by its file name.
#pragma once
#include <string>

#include "dict/output/line_set.h"

enum class SourceFormat { dictd, stardict, text, data_file };

SourceFormat source_format(const std::string &path);
// Adds the entries of the source through the reader of its format. Reports a bad source,
// naming the file, and returns false.
bool read_source_by_format(const std::string &path, LineSet &set);
