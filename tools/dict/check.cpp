// Reads a dictionary line by line and collects every fault with its line number.
#include "dict/check.h"

#include <cstdlib>
#include <string_view>

#include "lookup/line_reader.h"

namespace {

// Tests a dictionary file for what the lookup needs and words the findings. check_dictionary reads
// each line, compares it with the one above and hands it to check_line, whose tests are
// independent, so one line can add several problems. There length counts the newline while line
// lacks it, and byte positions are stored counting from 1. describe_problem turns a CheckProblem
// into a message, reading detail according to the fault.
void check_line(std::string_view line, int64_t length, int64_t number, Conversion &to_utf8,
                std::vector<CheckProblem> &problems) {
    if (length > max_line_bytes) problems.push_back({number, Fault::too_long, length});
    const size_t nul = line.find('\0');
    if (nul != std::string_view::npos) {
        problems.push_back({number, Fault::nul_byte, static_cast<int64_t>(nul) + 1});
    }
    if (line.find('\t') == std::string_view::npos) problems.push_back({number, Fault::no_tab, 0});
    const int64_t invalid = first_invalid_byte(to_utf8, line);
    if (invalid >= 0) problems.push_back({number, Fault::invalid_in_codeset, invalid + 1});
}

}  // namespace

bool check_dictionary(FILE *file, Conversion &to_utf8, CheckResult &result) {
    char *buffer = nullptr;
    size_t capacity = 0;
    ssize_t length = 0;
    std::string previous;
    while ((length = getline(&buffer, &capacity, file)) >= 0) {
        std::string_view line(buffer, length);
        if (line.ends_with('\n')) line.remove_suffix(1);
        const int64_t number = ++result.lines;
        // A line that sorts before the one above it ends the lookup's scan early.
        if (number > 1 && line < std::string_view(previous)) {
            result.problems.push_back({number, Fault::out_of_order, 0});
        }
        check_line(line, length, number, to_utf8, result.problems);
        // A copy, because getline reuses buffer for the next line. Only neighbours are compared:
        // of the lines c, a, b only a is reported.
        previous.assign(line);
    }
    std::free(buffer);
    // getline returns -1 both at the end of the file and on a read error; ferror tells them apart.
    return std::ferror(file) == 0;
}

std::string describe_problem(const CheckProblem &problem, const std::string &codeset) {
    std::string line = "line " + std::to_string(problem.line) + ": ";
    const std::string detail = std::to_string(problem.detail);
    switch (problem.fault) {
        case Fault::out_of_order:
            // This fault is filed only from the second line on, so the line named here is at least
            // 1.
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
    }
    return line;
}
