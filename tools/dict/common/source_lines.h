// Lines of an untrusted file, read through a fixed buffer and kept only up to a limit each.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

struct LineLimits {
    uint64_t keep_bytes = 0;    // of each line
    uint64_t max_bytes = 0;     // a longer line ends the reading with a fault
    bool cr_ends_line = false;  // a CR alone ends a line too, and CR LF is one line end
};

struct SourceLine {
    std::string kept;     // its first keep_bytes, without the line end
    uint64_t length = 0;  // of the whole line, without the line end
    bool ended = false;   // by a line end, not by the end of the file
};

// Returns false to stop the reading.
using EachLine = std::function<bool(const SourceLine &line)>;

// Hands each line of the file to each. What ended the reading early: "longer than 67108864
// bytes", or the read error; empty when the file ended or each stopped it.
std::string read_source_lines(FILE *file, const LineLimits &limits, const EachLine &each);
// The same for the file at path, whose fault is also why it cannot be opened ("No such file or
// directory"); nothing is reported.
std::string read_file_lines(const std::string &path, const LineLimits &limits,
                            const EachLine &each);

// Null, and the reason reported ("PATH: No such file or directory"), when it cannot be opened.
FILE *open_source(const std::string &path);
// Opens the file, hands it to use and closes it again; false when it cannot be opened or use
// returns false.
template <typename Use>
bool with_source_file(const std::string &path, Use use) {
    FILE *file = open_source(path);
    if (file == nullptr) return false;
    const bool done = use(file);
    std::fclose(file);
    return done;
}
