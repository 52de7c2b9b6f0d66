// The tool's messages on standard error: errors, warnings shown up to a limit, the progress line.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

constexpr char tool_name[] = "quillpop-dict";
constexpr char out_of_memory_text[] = "out of memory";
// Beyond this many of one kind, warnings are only counted for the summary.
constexpr int64_t max_warnings_shown = 20;

enum class Warning {
    invalid_utf8,
    unconvertible,
    empty_headword,
    unwritable_headword,
    long_headword
};
constexpr int warning_kinds = 5;

struct WarningCounts {
    int64_t counts[warning_kinds] = {};
};

// One line after the tool's name: an error, or a note such as a cap met or the closing
// summary of a build.
void report(const char *format, ...) __attribute__((format(printf, 1, 2)));
void report_warning(WarningCounts &counts, Warning kind, const char *format, ...)
    __attribute__((format(printf, 3, 4)));
// The text with each byte below 32 and 127 written as \x1b, so that a headword or a path
// from a source cannot move a terminal's cursor, set its title or clear its screen.
std::string terminal_safe(std::string_view text);
// "1 line", "2 lines".
std::string counted(int64_t count, const char *singular, const char *plural);
// Rewrites one line in place while standard error is a terminal; silent otherwise.
void show_progress(const char *source, int64_t done, int64_t total);
void end_progress();
