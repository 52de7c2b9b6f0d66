// Reads a dictionary line by line and collects every fault with its line number.
#include "dict/output/check.h"

#include <algorithm>
#include <string_view>

#include "base/byte_order.h"
#include "base/control_byte.h"
#include "base/line_limit.h"
#include "dict/common/source_limits.h"
#include "dict/common/source_lines.h"

namespace {

constexpr int64_t max_character_bytes = 4;  // of UTF-8 and GB18030, the longest of the codesets

// A control byte sorts before the tab, so a line whose headword holds one comes before the
// exact line of the word it begins with and ends the lookup's scan there.
int64_t headword_control_byte(std::string_view line) {
    const std::string_view headword = line.substr(0, line.find('\t'));
    const auto control = std::find_if(headword.begin(), headword.end(), [](char byte) {
        return byte != '\0' && is_control_byte(static_cast<unsigned char>(byte));
    });
    return control == headword.end() ? -1 : control - headword.begin();
}

void check_line(std::string_view line, int64_t length, int64_t number, Conversion &to_utf8,
                std::vector<CheckProblem> &problems) {
    if (length > max_line_bytes) problems.push_back({number, Fault::too_long, length});
    const size_t nul = line.find('\0');
    if (nul != std::string_view::npos) {
        problems.push_back({number, Fault::nul_byte, static_cast<int64_t>(nul) + 1});
    }
    if (line.find('\t') == std::string_view::npos) problems.push_back({number, Fault::no_tab, 0});
    const int64_t control = headword_control_byte(line);
    if (control >= 0) problems.push_back({number, Fault::control_in_headword, control + 1});
    const int64_t invalid = first_invalid_byte(to_utf8, line);
    // The part of a long line that the lookup reads may end inside a character.
    const bool split_at_limit = length > max_line_bytes &&
                                invalid + max_character_bytes >= static_cast<int64_t>(line.size());
    if (invalid >= 0 && !split_at_limit) {
        problems.push_back({number, Fault::invalid_in_codeset, invalid + 1});
    }
}

}  // namespace

bool check_dictionary(FILE *file, Conversion &to_utf8, CheckResult &result) {
    std::string previous;
    // The lookup reads a line up to its limit, newline included, and skips the rest.
    const std::string fault =
        read_source_lines(file, {max_line_bytes, max_article_bytes}, [&](const SourceLine &line) {
            const std::string_view text(line.kept);
            const int64_t number = ++result.lines;
            // A line that sorts before the one above it ends the lookup's scan early.
            if (number > 1 && sorts_before(text, previous)) {
                result.problems.push_back({number, Fault::out_of_order, 0});
            }
            const auto length = static_cast<int64_t>(line.length + (line.ended ? 1 : 0));
            check_line(text, length, number, to_utf8, result.problems);
            previous.assign(text);
            return true;
        });
    if (fault.empty()) return true;
    result.read_error = "line " + std::to_string(result.lines + 1) + ": " + fault;
    return false;
}

std::string describe_problem(const CheckProblem &problem, const std::string &codeset) {
    std::string line = "line " + std::to_string(problem.line) + ": ";
    const std::string detail = std::to_string(problem.detail);
    switch (problem.fault) {
        case Fault::out_of_order:
            return line + "sorts before line " + std::to_string(problem.line - 1) +
                   "; the lookup misses words after it";
        case Fault::too_long:
            return line + detail + " bytes with its newline, more than " +
                   std::to_string(max_line_bytes);
        case Fault::nul_byte:
            return line + "a NUL byte at byte " + detail;
        case Fault::no_tab:
            return line + "no tab after the headword";
        case Fault::invalid_in_codeset:
            return line + "byte " + detail + " is not valid in " + codeset;
        case Fault::control_in_headword:
            return line + "a control byte in the headword at byte " + detail +
                   "; the lookup may show this line for a word it does not hold";
    }
    return line;
}
