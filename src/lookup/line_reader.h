// Reads dictionary lines in large blocks, each line at most 8191 bytes.
#pragma once
#include <cstdint>
#include <cstdio>

#include "base/line_limit.h"
#include "lookup/newline_scan.h"

// One read from the file fills the block: many lines at a time, and always a whole line.
constexpr int32_t line_reader_block_bytes = 256 * 1024;

struct LineReader {
    FILE *file = nullptr;
    int32_t start = 0;       // first unread byte of block
    int32_t end = 0;         // one past the last byte read into block
    bool at_end = false;     // the file has given its last byte, or failed
    bool skip_rest = false;  // the line handed out last went on past max_line_bytes
    char block[line_reader_block_bytes];
};

struct DictionaryLine {
    const char *bytes;  // valid until the next read
    int32_t length;     // newline included when one was read; up to the first NUL after cut_at_nul
};

void line_reader_start(LineReader &reader, FILE *file);
// The next raw line, NULs and all: it is cut at max_line_bytes, and the rest of a longer line
// is skipped. False at the end of the file or on a read error.
bool read_raw_line(LineReader &reader, DictionaryLine &line);
// The next raw line whose first byte is marked; the lines before it are passed over unread.
bool read_marked_line(LineReader &reader, const FirstBytes &wanted, DictionaryLine &line);
// Ends a raw line before its first NUL.
void cut_at_nul(DictionaryLine &line);
