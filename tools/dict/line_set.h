// The lines of the dictionary being built: made from entries, converted, cut, sorted, unique.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dict/codeset.h"
#include "dict/report.h"

constexpr char cut_mark[] = "...";

// Where an entry came from, for messages: "FILE: line 12" or "FILE: offset 4096".
struct EntryPlace {
    const char *file;
    const char *unit;
    int64_t position;
};

struct LineSet {
    std::vector<std::string> lines;    // without their newlines
    Conversion *conversion = nullptr;  // none: the lines stay in UTF-8
    int64_t entries = 0;
    int64_t cut = 0;
    int64_t invalid_bytes = 0;       // not UTF-8 in a source, left out
    int64_t skipped_characters = 0;  // not in the target codeset, left out
    WarningCounts warnings;
};

// Adds the line for one entry; the source text is UTF-8.
void add_entry(LineSet &set, const EntryPlace &place, std::string_view headword,
               std::string_view definition, bool drop_braces);
// Byte order, each line once, as the lookup needs it.
void sort_lines(LineSet &set);
int64_t output_bytes(const LineSet &set);
