// Splits a file into lines chunk by chunk; a line is never held beyond what its reader keeps.
#include "dict/common/source_lines.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "dict/common/report.h"
#include "dict/common/source_limits.h"

namespace {

// Reads a file in chunks of 64 KiB and hands it on line by line. read_source_lines sets up the
// state and calls next_source_line until something other than a line comes back or the callback
// stops it. next_source_line refills the buffer through fill, finds the line end with line_end_at
// and lets take copy the bytes, going round again while a line runs past the chunk. start and end
// bound the unread part of the buffer, and after_cr carries a CR over to the next call.
constexpr size_t source_chunk_bytes = size_t{64} * 1024;

struct SourceLines {
    FILE *file = nullptr;
    LineLimits limits;
    uint64_t unread_bytes = UINT64_MAX;  // of a pipe or a device, which may never end
    bool endless = false;                // it went on past them
    bool after_cr = false;               // the last line ended at a CR, so an LF next belongs to it
    size_t start = 0;
    size_t end = 0;
    int error = 0;  // errno of a failed read
    char buffer[source_chunk_bytes];
};

enum class LineRead { line, end, too_long, failed, endless };

// False at the end of the file, on a failed read (error set) or past what a stream may give.
bool fill(SourceLines &lines) {
    if (lines.start < lines.end) return true;
    lines.start = 0;
    lines.end = std::fread(lines.buffer, 1, sizeof lines.buffer, lines.file);
    // next_source_line clears errno beforehand, so EIO stands in when the failure set none.
    if (lines.end == 0 && std::ferror(lines.file) != 0) lines.error = errno != 0 ? errno : EIO;
    // The chunk that goes past the allowance is dropped whole. A stream of exactly 2^30 bytes
    // still ends normally, since its next read gives 0.
    if (lines.end > lines.unread_bytes) {
        lines.end = 0;
        lines.endless = true;
        return false;
    }
    lines.unread_bytes -= lines.end;
    return lines.end > 0;
}

size_t line_end_at(const SourceLines &lines) {
    const char *from = lines.buffer + lines.start;
    const size_t size = lines.end - lines.start;
    const void *newline = std::memchr(from, '\n', size);
    size_t at = newline == nullptr ? size : static_cast<const char *>(newline) - from;
    if (lines.limits.cr_ends_line) {
        // Searched only up to the LF, so the earlier of the two wins: in "ab\r\ncd" the line ends
        // at 2, not 3.
        const void *cr = std::memchr(from, '\r', at);
        if (cr != nullptr) at = static_cast<const char *>(cr) - from;
    }
    return lines.start + at;
}

void take(SourceLines &lines, SourceLine &line, size_t until) {
    // With keep_bytes 10 and a length of 8 so far, room is 2: of 5 more bytes 2 are kept, while
    // length becomes 13.
    const uint64_t room = lines.limits.keep_bytes - std::min(lines.limits.keep_bytes, line.length);
    line.kept.append(lines.buffer + lines.start, std::min<uint64_t>(room, until - lines.start));
    line.length += until - lines.start;
    lines.start = until;
}

LineRead next_source_line(SourceLines &lines, SourceLine &line) {
    line = SourceLine{};
    errno = 0;
    // The LF of a CR LF may arrive only with the next chunk, so it is skipped here and not when
    // the CR is met.
    if (lines.after_cr && fill(lines) && lines.buffer[lines.start] == '\n') ++lines.start;
    lines.after_cr = false;
    bool any = false;
    while (fill(lines)) {
        any = true;
        const size_t until = line_end_at(lines);
        take(lines, line, until);
        if (line.length > lines.limits.max_bytes) return LineRead::too_long;
        if (until == lines.end) continue;
        line.ended = true;
        lines.after_cr = lines.buffer[lines.start++] == '\r';
        return LineRead::line;
    }
    if (lines.error != 0) return LineRead::failed;
    if (lines.endless) return LineRead::endless;
    // Bytes without a line end are the file's last line; a file that ends with a line end gives no
    // empty line after it.
    return any ? LineRead::line : LineRead::end;
}

std::string line_fault(LineRead read, const SourceLines &lines) {
    if (read == LineRead::too_long)
        return "longer than " + std::to_string(lines.limits.max_bytes) + " bytes";
    if (read == LineRead::endless) {
        return "a pipe or a device that goes on past " + std::to_string(max_stream_source_bytes) +
               " bytes, more than is read of one";
    }
    return std::strerror(lines.error);
}

}  // namespace

std::string read_source_lines(FILE *file, const LineLimits &limits, const EachLine &each) {
    auto lines = std::make_unique<SourceLines>();
    // The file stays the caller's to close.
    lines->file = file;
    lines->limits = limits;
    struct stat status;
    if (fstat(fileno(file), &status) == 0 && !S_ISREG(status.st_mode)) {
        lines->unread_bytes = max_stream_source_bytes;
    }
    SourceLine line;
    LineRead read;
    while ((read = next_source_line(*lines, line)) == LineRead::line) {
        // The same line object is filled again for the next line, so each must copy what it wants
        // to keep.
        if (!each(line)) return {};
    }
    return read == LineRead::end ? std::string() : line_fault(read, *lines);
}

std::string read_file_lines(const std::string &path, const LineLimits &limits,
                            const EachLine &each) {
    FILE *file = std::fopen(path.c_str(), "r");
    if (file == nullptr) return std::strerror(errno);
    std::string fault = read_source_lines(file, limits, each);
    std::fclose(file);
    return fault;
}

FILE *open_source(const std::string &path) {
    FILE *file = std::fopen(path.c_str(), "r");
    if (file == nullptr) report("%s: %s", path.c_str(), std::strerror(errno));
    return file;
}
