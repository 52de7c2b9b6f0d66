// The lookup as first written, kept as the benchmarks' baseline: fgets into a fixed buffer and
// one scan from the top of the file per form.
#pragma once
#include <cstdint>

struct FgetsLookup {
    int32_t entries;   // lines found
    int32_t scans;     // forms tried
    long stop_offset;  // the farthest any scan read, in bytes from the top
};

FgetsLookup fgets_lookup(const char *path, const char *word);
