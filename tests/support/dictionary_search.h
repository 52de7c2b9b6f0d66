// The search of one form alone, from the top of the file: what the tests and fuzz targets hold
// the program's one-pass search of a whole chain to.
#pragma once
#include <cstdint>
#include <cstdio>

#include "lookup/line_reader.h"
#include "lookup/result_entry.h"

ResultEntry *search_dictionary(FILE *file, const char *text, int32_t length, int32_t exact);
// The next line, cut at its first NUL. False at the end of the file or on a read error.
bool read_dictionary_line(LineReader &reader, DictionaryLine &line);
