// Files that the tool's tests make for themselves (gzip, dictd and StarDict), and runs of the tool.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "files.h"

using Articles = std::vector<std::pair<std::string, std::string>>;  // headword, article

void write_gzip(const std::string &path, const std::string &bytes);

// The value's low bytes, most significant first, as StarDict's offsets and sizes are stored.
std::string big_endian(uint64_t value, int bytes);
std::string dictd_number(uint64_t value);
// NAME.index and NAME.dict (or NAME.dict.dz); an article may be listed under several
// headwords by giving the same text twice in a row. Returns the index's path.
std::string write_dictd(const TempDir &dir, const std::string &name, const Articles &articles,
                        bool compressed);

struct StarDictShape {
    std::string types;  // sametypesequence; empty: each field names its type
    int offset_bits = 32;
    bool compressed = false;
};
// NAME.ifo, NAME.idx (.idx.gz when compressed) and NAME.dict (.dict.dz). Returns the .ifo.
std::string write_stardict(const TempDir &dir, const std::string &name, const Articles &articles,
                           const StarDictShape &shape);

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};
// Runs the built quillpop-dict with the arguments, in the folder, with only the environment
// given (such as "LC_ALL=C"). A launcher, a program and its arguments, runs the tool in its stead.
ToolRun run_tool(const TempDir &dir, const std::vector<std::string> &arguments,
                 const std::vector<std::string> &environment = {},
                 const std::vector<std::string> &launcher = {});

// The launcher of a run within cpu_seconds and, unless the tests are built with the address
// sanitizer, whose shadow memory no limit of the address space admits, within memory_bytes.
// Sanitized, the run may take four times as long.
std::vector<std::string> bounded_run(uint64_t memory_bytes, int cpu_seconds);

bool has_line(const std::string &path, const std::string &line);
// The first line that quillpop's own lookup shows for the selection, its tab shown as a space.
std::string first_shown(const std::string &dictionary, const std::string &selection);
