// The search of one form alone, from the top of the file: what the tests and fuzz targets hold
// the program's one-pass search of a whole chain to.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "lookup/line_reader.h"
#include "lookup/result_entry.h"

ResultEntry *search_dictionary(FILE *file, const char *text, int32_t length, int32_t exact);
// The next line, cut at its first NUL. False at the end of the file or on a read error.
bool read_dictionary_line(LineReader &reader, DictionaryLine &line);

// An entry of a result list, copied so that it outlives the list.
struct FoundEntry {
    std::string text;  // the entry's length bytes
    int32_t head_length;
    bool ends_in_nul = true;  // the byte after them was the NUL that ends the entry's text
    bool operator==(const FoundEntry &) const = default;
};
// The entries of a list, in order; frees the list.
std::vector<FoundEntry> take_entries(ResultEntry *first);
