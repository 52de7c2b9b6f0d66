// Lines of an untrusted file, read through a fixed buffer and kept only up to a limit each.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

constexpr size_t source_chunk_bytes = size_t{64} * 1024;

struct SourceLines {
    FILE *file = nullptr;
    bool cr_ends_line = false;  // a CR alone ends a line too, and CR LF is one line end
    uint64_t keep_bytes = 0;    // of each line
    uint64_t max_bytes = 0;     // a longer line ends the reading with too_long
    bool after_cr = false;      // the last line ended at a CR, so an LF next belongs to it
    size_t start = 0;
    size_t end = 0;
    int error = 0;  // errno of a failed read
    char buffer[source_chunk_bytes];
};

struct SourceLine {
    std::string kept;     // its first keep_bytes, without the line end
    uint64_t length = 0;  // of the whole line, without the line end
    bool ended = false;   // by a line end, not by the end of the file
};

enum class LineRead { line, end, too_long, failed };

void source_lines_start(SourceLines &lines, FILE *file, uint64_t keep_bytes, uint64_t max_bytes,
                        bool cr_ends_line);
LineRead next_source_line(SourceLines &lines, SourceLine &line);
// What went wrong for too_long or failed: "longer than 67108864 bytes", or the read error.
std::string source_line_fault(LineRead read, const SourceLines &lines);

// Null, and the reason reported ("PATH: No such file or directory"), when it cannot be opened.
FILE *open_source(const std::string &path);
// Opens the file, hands it to read and closes it again; false when it cannot be opened or read
// returns false.
template <typename Read>
bool read_source(const std::string &path, Read read) {
    FILE *file = open_source(path);
    if (file == nullptr) return false;
    const bool done = read(file);
    std::fclose(file);
    return done;
}
