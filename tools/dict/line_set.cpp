// Builds each dictionary line from an entry and puts the lines in the order the lookup needs.
#include "dict/line_set.h"

#include <algorithm>

#include "dict/text_fold.h"
#include "lookup/line_reader.h"

namespace {

// The line and its newline fit the lookup's line limit.
constexpr size_t max_text_bytes = max_line_bytes - 1;
constexpr size_t cut_mark_bytes = sizeof cut_mark - 1;

std::string valid_utf8(LineSet &set, const EntryPlace &place, std::string_view raw) {
    std::string text(raw);
    const InvalidBytes invalid = drop_invalid_utf8(text);
    if (invalid.count == 0) return text;
    set.invalid_bytes += invalid.count;
    const bool by_offset = std::string_view(place.unit) == "offset";
    const int64_t where = place.position + (by_offset ? invalid.first : 0);
    report_warning(set.warnings, Warning::invalid_utf8, "%s: %s %lld: %s not UTF-8, left out",
                   place.file, place.unit, static_cast<long long>(where),
                   counted(invalid.count, "byte", "bytes").c_str());
    return text;
}

std::string encode(LineSet &set, std::string_view utf8, int64_t &skipped) {
    if (set.conversion == nullptr) return std::string(utf8);
    return convert_utf8(*set.conversion, utf8, skipped);
}

// The longest prefix, ending at a character boundary, that fits with the mark. Converted, the
// length of a prefix grows with it, so a search over the boundaries finds it.
std::string cut_line(LineSet &set, std::string_view utf8) {
    const size_t room = max_text_bytes - cut_mark_bytes;
    if (set.conversion == nullptr) {
        return std::string(utf8.substr(0, utf8_boundary(utf8, room))) + cut_mark;
    }
    std::vector<size_t> ends = {0};
    for (size_t at = 0; at < utf8.size();) {
        at += std::max(1, utf8_character_length(utf8, at));
        ends.push_back(at);
    }
    int64_t skipped = 0;
    size_t low = 0;
    size_t high = ends.size() - 1;
    while (low < high) {
        const size_t middle = (low + high + 1) / 2;
        if (encode(set, utf8.substr(0, ends[middle]), skipped).size() <= room) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return encode(set, utf8.substr(0, ends[low]), skipped) + cut_mark;
}

}  // namespace

void add_entry(LineSet &set, const EntryPlace &place, std::string_view headword,
               std::string_view definition, bool drop_braces) {
    ++set.entries;
    std::string head = fold_text(valid_utf8(set, place, headword), drop_braces);
    if (head.empty()) {
        report_warning(set.warnings, Warning::empty_headword,
                       "%s: %s %lld: empty headword left out", place.file, place.unit,
                       static_cast<long long>(place.position));
        return;
    }
    lower_ascii(head);
    const std::string utf8 =
        head + '\t' + fold_text(valid_utf8(set, place, definition), drop_braces);
    int64_t skipped = 0;
    std::string line = encode(set, utf8, skipped);
    if (skipped > 0) {
        set.skipped_characters += skipped;
        report_warning(set.warnings, Warning::unconvertible,
                       "%s: %s %lld: %s of \"%s\" not in %s, left out", place.file, place.unit,
                       static_cast<long long>(place.position),
                       counted(skipped, "character", "characters").c_str(), head.c_str(),
                       set.conversion->to.c_str());
    }
    if (line.size() > max_text_bytes) {
        line = cut_line(set, utf8);
        ++set.cut;
    }
    set.lines.push_back(std::move(line));
}

void sort_lines(LineSet &set) {
    // std::string compares its chars as unsigned bytes, the order the lookup relies on.
    std::sort(set.lines.begin(), set.lines.end());
    set.lines.erase(std::unique(set.lines.begin(), set.lines.end()), set.lines.end());
}

int64_t output_bytes(const LineSet &set) {
    int64_t bytes = 0;
    for (const std::string &line : set.lines) bytes += static_cast<int64_t>(line.size()) + 1;
    return bytes;
}
