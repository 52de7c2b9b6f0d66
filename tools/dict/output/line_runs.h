// Lines sorted out of memory into unnamed files beside the output, merged when it is written,
// so that memory follows one run and never the whole dictionary.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Lines beyond this many bytes of memory go to a run of their own.
constexpr size_t run_bytes = 64u << 20;

struct LineRuns {
    int folder = -1;  // where runs are made; none: every line stays in memory
    std::vector<FILE *> files;
};

// Takes each line once, in byte order; false stops the merge.
using LineSink = bool (*)(void *context, std::string_view line);

// Sorts the lines, writes each once to a new run and clears them; errno tells why when false.
bool write_run(LineRuns &runs, std::vector<std::string_view> &lines);
// Hands the sink every line of the runs and of the sorted lines in memory, each once, in byte
// order; errno tells why when false.
bool merge_lines(LineRuns &runs, const std::vector<std::string_view> &sorted, LineSink sink,
                 void *context);
void close_runs(LineRuns &runs);
