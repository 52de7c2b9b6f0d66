// Reads a user's glossary of headword<TAB>definition lines; blank lines are skipped.
#include "dict/text_reader.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "dict/report.h"
#include "dict/text_fold.h"

namespace {

// nullptr when the line is sound, else what is wrong with it.
const char *line_fault(std::string_view line) {
    if (line.find('\0') != std::string_view::npos) return "a NUL byte";
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return "no tab between headword and definition";
    // A headword counts as empty when folding leaves nothing of it, even if the raw text has
    // characters.
    if (fold_text(line.substr(0, tab), false).empty()) return "an empty headword";
    return nullptr;
}

bool read_lines(FILE *file, const std::string &path, LineSet &set) {
    // getline allocates this buffer and enlarges it as needed, so one free after the loop covers
    // all lines. Faults leave by break, not return, to reach it.
    char *buffer = nullptr;
    size_t capacity = 0;
    ssize_t length = 0;
    int64_t line_number = 0;
    const char *fault = nullptr;
    while (fault == nullptr && (length = getline(&buffer, &capacity, file)) >= 0) {
        // Blank lines are counted too, so that reported numbers match the file.
        ++line_number;
        const std::string_view line(buffer, length);
        if (fold_text(line, false).empty()) continue;
        fault = line_fault(line);
        if (fault != nullptr) break;
        // line_fault has made sure there is a tab. Only the first one splits: "a<TAB>b<TAB>c"
        // gives the headword "a" and the definition "b<TAB>c".
        const size_t tab = line.find('\t');
        add_entry(set, {path.c_str(), "line", line_number}, line.substr(0, tab),
                  line.substr(tab + 1), false);
    }
    std::free(buffer);
    if (fault == nullptr && std::ferror(file) != 0) fault = std::strerror(errno);
    if (fault != nullptr) {
        report_error("%s: line %lld: %s", path.c_str(), static_cast<long long>(line_number), fault);
    }
    return fault == nullptr;
}

}  // namespace

// Returns false if the file can't be opened or a line is faulty. Reading stops at the first fault,
// but entries from earlier lines stay in set.
bool read_text(const std::string &path, LineSet &set) {
    FILE *file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        report_error("%s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    const bool read = read_lines(file, path, set);
    std::fclose(file);
    return read;
}
