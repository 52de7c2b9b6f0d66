// Reads dictionary lines in large blocks, each line at most 8191 bytes.
#pragma once
#include <cstdint>
#include <cstdio>

// A line, newline included, is at most this many bytes; the rest of a longer line is skipped.
constexpr int32_t max_line_bytes = 8191;
constexpr int32_t line_reader_block_bytes = 256 * 1024;

struct LineReader {
    FILE *file;
    char *block;  // line_reader_block_bytes, owned by the reader
    int32_t start;
    int32_t end;
    bool at_end;
};

struct DictionaryLine {
    const char *bytes;  // valid until the next read
    int32_t length;     // up to the first NUL, newline included when one was read
};

bool line_reader_open(LineReader &reader, FILE *file);
void line_reader_close(LineReader &reader);
// False at the end of the file or on a read error.
bool read_dictionary_line(LineReader &reader, DictionaryLine &line);
