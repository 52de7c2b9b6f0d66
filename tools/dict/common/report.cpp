// Writes errors, notes, warnings and the progress line of the tool to standard error.
#include "dict/common/report.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>

#include "base/control_byte.h"

namespace {

// Formats each message into a fixed buffer, makes its control bytes visible and prints it to
// standard error after the tool's name. report and report_warning both end in write_message, which
// first erases a progress line, so that a message never runs on from it. progress_shown is the
// state that ties show_progress to end_progress.
constexpr size_t message_bytes = 1024;

bool progress_shown = false;

void write_message(const char *message) {
    end_progress();
    std::fprintf(stderr, "%s: %s\n", tool_name, terminal_safe(message).c_str());
}

// Text past 1023 bytes is cut, as vsnprintf keeps one byte for the terminator. The caller starts
// and ends the va_list.
void write_formatted(const char *format, va_list arguments) {
    char message[message_bytes];
    // NOLINTNEXTLINE(clang-analyzer-valist.Uninitialized): the callers' va_start sets it.
    std::vsnprintf(message, sizeof message, format, arguments);
    write_message(message);
}

}  // namespace

void report(const char *format, ...) {
    va_list arguments;
    va_start(arguments, format);
    write_formatted(format, arguments);
    va_end(arguments);
}

void report_warning(WarningCounts &counts, Warning kind, const char *format, ...) {
    const int64_t count = ++counts.counts[static_cast<int>(kind)];
    // With a limit of 20, warning 21 of a kind prints this note in place of its own text; later
    // ones only raise the count.
    if (count == max_warnings_shown + 1) {
        write_message("more warnings like the last are only counted in the summary");
    }
    if (count > max_warnings_shown) return;
    va_list arguments;
    va_start(arguments, format);
    write_formatted(format, arguments);
    va_end(arguments);
}

std::string terminal_safe(std::string_view text) {
    static constexpr char hex_digits[] = "0123456789abcdef";
    std::string safe;
    safe.reserve(text.size());
    for (const char byte : text) {
        const auto value = static_cast<unsigned char>(byte);
        if (!is_control_byte(value)) {
            safe += byte;
            continue;
        }
        safe += "\\x";
        // The high half of the byte, then the low: 0x1b gives 1 and b.
        safe += hex_digits[value >> 4];
        safe += hex_digits[value & 0xf];
    }
    return safe;
}

std::string counted(int64_t count, const char *singular, const char *plural) {
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

void show_progress(const char *source, int64_t done, int64_t total) {
    if (isatty(STDERR_FILENO) == 0) return;
    // \r goes back to the first column, and \033[K erases what a longer line before it left.
    std::fprintf(stderr, "\r%s: %s: %lld of %lld entries\033[K", tool_name,
                 terminal_safe(source).c_str(), static_cast<long long>(done),
                 static_cast<long long>(total));
    progress_shown = true;
}

void end_progress() {
    if (!progress_shown) return;
    std::fputs("\r\033[K", stderr);
    progress_shown = false;
}
