// Files that the tool's tests make for themselves: temporary folders, gzip, dictd and StarDict.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A fresh folder under /tmp, removed with everything in it when the test ends.
struct TempDir {
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    std::string path;
    std::string file(const std::string &name) const { return path + "/" + name; }
    std::vector<std::string> names() const;
};

using Articles = std::vector<std::pair<std::string, std::string>>;  // headword, article

void write_file(const std::string &path, const std::string &bytes);
void write_gzip(const std::string &path, const std::string &bytes);
std::string read_file(const std::string &path);
std::vector<std::string> read_lines(const std::string &path);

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
// Runs the built quillpop-dict with the arguments, in the folder, with the environment
// assignments in front (such as "LC_ALL=C").
ToolRun run_tool(const TempDir &dir, const std::vector<std::string> &arguments,
                 const std::string &environment = "");
