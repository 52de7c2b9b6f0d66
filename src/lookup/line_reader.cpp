// Block-wise reading of dictionary lines with the 8191-byte line limit.
#include "lookup/line_reader.h"

#include <cstring>

namespace {

// Keeps the unread bytes and tops the block up from the file.
void refill(LineReader &reader) {
    // The kept bytes leave block size minus kept as room: with 100 unread, at most 262044 are
    // asked for. A full block would leave no room, so callers refill only when little or nothing
    // is unread.
    const int32_t kept = reader.end - reader.start;
    // The old and new places may overlap, hence memmove. Bytes of a line handed out earlier are
    // overwritten here.
    std::memmove(reader.block, reader.block + reader.start, kept);
    reader.start = 0;
    reader.end = kept;
    const size_t wanted = line_reader_block_bytes - kept;
    const size_t got = std::fread(reader.block + kept, 1, wanted, reader.file);
    reader.end += static_cast<int32_t>(got);
    // fread comes up short only at the end of the file or on an error, so both stop further reads;
    // the bytes it did deliver still count.
    if (got < wanted) reader.at_end = true;
}

// Drops the rest of an over-long line, up to and including its newline.
void skip_rest_of_line(LineReader &reader) {
    for (;;) {
        const char *from = reader.block + reader.start;
        const auto *newline =
            static_cast<const char *>(std::memchr(from, '\n', reader.end - reader.start));
        if (newline != nullptr) {
            reader.start += static_cast<int32_t>(newline - from) + 1;
            return;
        }
        // Everything unread belongs to the dropped line, so the refill starts with an empty block.
        reader.start = reader.end;
        if (reader.at_end) return;
        refill(reader);
    }
}

}  // namespace

void line_reader_start(LineReader &reader, FILE *file) {
    reader.file = file;
    reader.start = 0;
    reader.end = 0;
    reader.at_end = false;
    reader.skip_rest = false;
}

bool read_marked_line(LineReader &reader, const FirstBytes &wanted, DictionaryLine &line) {
    // After a cut line the block stands in the middle of it, where a marked byte begins nothing.
    // The flag is cleared because the newline search below skips the rest itself; left set, it
    // would make read_raw_line drop the line found.
    bool at_line_start = !reader.skip_rest;
    reader.skip_rest = false;
    for (;;) {
        if (reader.start == reader.end) {
            if (reader.at_end) return false;
            refill(reader);
            continue;
        }
        const char *from = reader.block + reader.start;
        if (at_line_start && wanted.marks[static_cast<unsigned char>(*from)]) {
            return read_raw_line(reader, line);
        }
        const char *newline = find_marked_newline(from, reader.block + reader.end, wanted);
        at_line_start = newline != nullptr;
        // A newline in the last byte leaves start at end with at_line_start true, so the first
        // byte after the refill is tested.
        reader.start =
            at_line_start ? static_cast<int32_t>(newline - reader.block) + 1 : reader.end;
    }
}

void cut_at_nul(DictionaryLine &line) {
    const auto *nul = static_cast<const char *>(std::memchr(line.bytes, '\0', line.length));
    if (nul != nullptr) line.length = static_cast<int32_t>(nul - line.bytes);
}

// Its length runs to the newline or the limit, and its first byte is always there.
bool read_raw_line(LineReader &reader, DictionaryLine &line) {
    if (reader.skip_rest) {
        reader.skip_rest = false;
        skip_rest_of_line(reader);
    }
    // With fewer than max_line_bytes unread, the line may go on in the file.
    if (reader.end - reader.start < max_line_bytes && !reader.at_end) refill(reader);
    const int32_t available = reader.end - reader.start;
    if (available == 0) return false;
    const char *bytes = reader.block + reader.start;
    const int32_t window = available < max_line_bytes ? available : max_line_bytes;
    const auto *newline = static_cast<const char *>(std::memchr(bytes, '\n', window));
    int32_t taken = window;
    if (newline != nullptr) {
        taken = static_cast<int32_t>(newline - bytes) + 1;
    } else if (window == max_line_bytes) {
        // A full window without a newline means a cut line. A shorter one is the file's last line,
        // taken whole.
        reader.skip_rest = true;
    }
    reader.start += taken;
    line.bytes = bytes;
    line.length = taken;
    return true;
}
