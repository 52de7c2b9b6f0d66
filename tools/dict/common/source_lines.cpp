// Splits a file into lines chunk by chunk; a line is never held beyond what its reader keeps.
#include "dict/common/source_lines.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "dict/common/report.h"

namespace {

// False at the end of the file or on a failed read (error set).
bool fill(SourceLines &lines) {
    if (lines.start < lines.end) return true;
    lines.start = 0;
    lines.end = std::fread(lines.buffer, 1, sizeof lines.buffer, lines.file);
    if (lines.end == 0 && std::ferror(lines.file) != 0) lines.error = errno != 0 ? errno : EIO;
    return lines.end > 0;
}

size_t line_end_at(const SourceLines &lines) {
    const char *from = lines.buffer + lines.start;
    const size_t size = lines.end - lines.start;
    const void *newline = std::memchr(from, '\n', size);
    size_t at = newline == nullptr ? size : static_cast<const char *>(newline) - from;
    if (lines.cr_ends_line) {
        const void *cr = std::memchr(from, '\r', at);
        if (cr != nullptr) at = static_cast<const char *>(cr) - from;
    }
    return lines.start + at;
}

void take(SourceLines &lines, SourceLine &line, size_t until) {
    const uint64_t room = lines.keep_bytes - std::min(lines.keep_bytes, line.length);
    line.kept.append(lines.buffer + lines.start, std::min<uint64_t>(room, until - lines.start));
    line.length += until - lines.start;
    lines.start = until;
}

}  // namespace

void source_lines_start(SourceLines &lines, FILE *file, uint64_t keep_bytes, uint64_t max_bytes,
                        bool cr_ends_line) {
    lines.file = file;
    lines.keep_bytes = keep_bytes;
    lines.max_bytes = max_bytes;
    lines.cr_ends_line = cr_ends_line;
    lines.after_cr = false;
    lines.start = lines.end = 0;
    lines.error = 0;
}

LineRead next_source_line(SourceLines &lines, SourceLine &line) {
    line = SourceLine{};
    errno = 0;
    if (lines.after_cr && fill(lines) && lines.buffer[lines.start] == '\n') ++lines.start;
    lines.after_cr = false;
    bool any = false;
    while (fill(lines)) {
        any = true;
        const size_t until = line_end_at(lines);
        take(lines, line, until);
        if (line.length > lines.max_bytes) return LineRead::too_long;
        if (until == lines.end) continue;
        line.ended = true;
        lines.after_cr = lines.buffer[lines.start++] == '\r';
        return LineRead::line;
    }
    if (lines.error != 0) return LineRead::failed;
    return any ? LineRead::line : LineRead::end;
}

std::string source_line_fault(LineRead read, const SourceLines &lines) {
    if (read == LineRead::too_long)
        return "longer than " + std::to_string(lines.max_bytes) + " bytes";
    return std::strerror(lines.error);
}

FILE *open_source(const std::string &path) {
    FILE *file = std::fopen(path.c_str(), "r");
    if (file == nullptr) report_error("%s: %s", path.c_str(), std::strerror(errno));
    return file;
}
