// Builds each dictionary line from an entry and puts the lines in the order the lookup needs.
#include "dict/output/line_set.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/byte_order.h"
#include "base/line_limit.h"
#include "dict/common/text_fold.h"

namespace {

// The line and its newline fit the lookup's line limit.
constexpr size_t max_text_bytes = max_line_bytes - 1;
constexpr size_t cut_mark_bytes = sizeof cut_mark - 1;
constexpr size_t max_utf8_bytes = 4;  // of one character

void note_invalid(LineSet &set, const EntryPlace &place, const InvalidBytes &invalid) {
    if (invalid.count == 0) return;
    set.invalid_bytes += invalid.count;
    const bool by_offset = std::string_view(place.unit) == "offset";
    const int64_t where = place.position + (by_offset ? invalid.first : 0);
    report_warning(set.warnings, Warning::invalid_utf8, "%s: %s %lld: %s not UTF-8, left out",
                   place.file, place.unit, static_cast<long long>(where),
                   counted(invalid.count, "byte", "bytes").c_str());
}

std::string valid_utf8(LineSet &set, const EntryPlace &place, std::string_view raw) {
    std::string text(raw);
    note_invalid(set, place, drop_invalid_utf8(text));
    return text;
}

std::string encode(LineSet &set, std::string_view utf8, int64_t &replaced) {
    if (set.conversion == nullptr) return std::string(utf8);
    return convert_utf8(*set.conversion, utf8, replaced);
}

// The longest prefix of the definition, ending at a character boundary, that fits with the
// headword and the mark. Converted, the length of a prefix grows with it, so a search over the
// boundaries finds it.
std::string cut_line(LineSet &set, const std::string &head, std::string_view utf8) {
    const size_t room = max_text_bytes - cut_mark_bytes - head.size() - 1;
    if (set.conversion == nullptr) {
        return head + '\t' + std::string(utf8.substr(0, utf8_boundary(utf8, room))) + cut_mark;
    }
    std::vector<size_t> ends = {0};
    for (size_t at = 0; at < utf8.size();) {
        at += std::max(1, utf8_character_length(utf8, at));
        ends.push_back(at);
    }
    int64_t replaced = 0;
    size_t low = 0;
    size_t high = ends.size() - 1;
    while (low < high) {
        const size_t middle = (low + high + 1) / 2;
        if (encode(set, utf8.substr(0, ends[middle]), replaced).size() <= room) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return head + '\t' + encode(set, utf8.substr(0, ends[low]), replaced) + cut_mark;
}

// The definition folded, from only as much of it as the line can keep: folding never lengthens
// text and conversion shrinks it at most max_utf8_bytes times, so a prefix that folds to more
// than that many times the line's room gives the line that the whole would. cut: the prefix
// is shorter than the definition.
std::string folded_prefix(LineSet &set, const EntryPlace &place, std::string_view definition,
                          Braces braces, bool &cut) {
    const size_t enough = max_text_bytes * (set.conversion == nullptr ? 1 : max_utf8_bytes);
    for (size_t take = 2 * enough;; take *= 4) {
        const size_t end =
            take < definition.size() ? utf8_boundary(definition, take) : definition.size();
        std::string text(definition.substr(0, end));
        const InvalidBytes invalid = drop_invalid_utf8(text);
        std::string folded = fold_text(text, braces);
        cut = end < definition.size();
        if (!cut || folded.size() > enough) {
            note_invalid(set, place, invalid);
            return folded;
        }
    }
}

void leave_out(LineSet &set, Warning kind, const EntryPlace &place, const std::string &why) {
    ++set.left_out;
    report_warning(set.warnings, kind, "%s: %s %lld: %s", place.file, place.unit,
                   static_cast<long long>(place.position), why.c_str());
}

// The headword as the line begins, in the output codeset; empty when the entry is left out.
// spelling: the headword in UTF-8, for messages.
std::string line_headword(LineSet &set, const EntryPlace &place, std::string_view raw,
                          Braces braces, HeadwordCase headword_case, std::string &spelling) {
    const std::string folded = fold_text(valid_utf8(set, place, raw), braces);
    spelling = trim_unicode_space(folded);
    std::string head = spelling;
    if (head.empty()) {
        leave_out(set, Warning::empty_headword, place, "empty headword left out");
        return head;
    }
    const bool lower = headword_case == HeadwordCase::lowered;
    if (set.conversion == nullptr) {
        if (lower) lower_ascii(head);
    } else if (!convert_headword(*set.conversion, spelling, lower, head)) {
        leave_out(set, Warning::unwritable_headword, place,
                  "headword \"" + spelling + "\" cannot be written in " + set.conversion->to +
                      "; entry left out");
        return {};
    }
    if (head.size() + 1 + cut_mark_bytes > max_text_bytes) {
        leave_out(set, Warning::long_headword, place,
                  "headword of " + std::to_string(head.size()) +
                      " bytes leaves no room in the line; entry left out");
        return {};
    }
    return head;
}

// Counted before duplicates go, so that the limit holds before anything is sorted.
void keep_line(LineSet &set, std::string_view line) {
    set.made_bytes += static_cast<int64_t>(line.size()) + 1;
    if (set.made_bytes > set.max_output_bytes) {
        set.fault = over_limit_text(set.max_output_bytes);
        return;
    }
    set.memory_bytes += sizeof(std::string_view) + line.size();
    add_line(set, line);
    if (set.runs.folder < 0 || set.memory_bytes < run_bytes) return;
    if (!write_run(set.runs, set.lines)) {
        set.fault =
            std::string("cannot write sorted lines beside the output: ") + std::strerror(errno);
        return;
    }
    clear_kept(set.line_bytes);
    set.memory_bytes = 0;
}

}  // namespace

void add_entry(LineSet &set, const EntryPlace &place, std::string_view headword,
               std::string_view definition, Braces braces, DefinitionRead read,
               HeadwordCase headword_case) {
    if (!set.fault.empty()) return;
    ++set.entries;
    std::string spelling;
    const std::string head = line_headword(set, place, headword, braces, headword_case, spelling);
    if (head.empty()) return;
    const EntryPlace article = place.data_file == nullptr
                                   ? place
                                   : EntryPlace{place.data_file, "offset", place.data_offset};
    bool prefix_only = false;
    const std::string utf8 = folded_prefix(set, article, definition, braces, prefix_only);
    const bool source_cut = read == DefinitionRead::start_only || prefix_only;
    int64_t replaced = 0;
    std::string line = head + '\t' + encode(set, utf8, replaced);
    if (replaced > 0) {
        set.replaced_characters += replaced;
        report_warning(set.warnings, Warning::unconvertible,
                       "%s: %s %lld: %s of the article of \"%s\" not in %s, written as ?",
                       place.file, place.unit, static_cast<long long>(place.position),
                       counted(replaced, "character", "characters").c_str(), spelling.c_str(),
                       set.conversion->to.c_str());
    }
    if (line.size() > max_text_bytes || source_cut) {
        line = cut_line(set, head, utf8);
        ++set.cut;
    }
    keep_line(set, line);
}

void add_line(LineSet &set, std::string_view line) {
    set.lines.push_back(keep_bytes(set.line_bytes, line));
}

DefinitionRead definition_read(size_t read_bytes, size_t whole_bytes) {
    return read_bytes < whole_bytes ? DefinitionRead::start_only : DefinitionRead::whole;
}

void note_input(LineSet &set, const std::string &path) {
    struct stat status;
    if (stat(path.c_str(), &status) == 0)
        set.inputs.push_back({path, status.st_dev, status.st_ino});
}

void sort_lines(LineSet &set) {
    std::sort(set.lines.begin(), set.lines.end(), sorts_before);
    set.lines.erase(std::unique(set.lines.begin(), set.lines.end()), set.lines.end());
}

int64_t output_bytes(const LineSet &set) {
    int64_t bytes = 0;
    for (const std::string_view line : set.lines) bytes += static_cast<int64_t>(line.size()) + 1;
    return bytes;
}

std::string over_limit_text(int64_t max_output_bytes) {
    return "the dictionary would have more than the limit of " + std::to_string(max_output_bytes) +
           " bytes; nothing written (see --max-output)";
}
