// Finds where the headword of a FreeDict-like first line ends: "Übersicht /ˌyːbɜzˈɪçt/ <fem>".
#include "dict/sources/article_headword.h"

#include <algorithm>
#include <string>

#include "base/line_limit.h"
#include "dict/common/text_fold.h"
#include "dict/common/unicode_case.h"

namespace {

constexpr std::string_view headword_ends[] = {" /", " (", " <"};
// A phrase that goes on another's words begins with one: "… ab", "... à".
constexpr std::string_view ellipses[] = {"\u2026", "..."};

bool is_ascii_alnum(char byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z');
}

ArticleHeadword trimmed(std::string_view line, size_t end, bool names_key) {
    std::string_view spelling = trim_unicode_space(line.substr(0, end));
    for (const std::string_view ellipsis : ellipses) {
        if (spelling.starts_with(ellipsis))
            spelling = trim_unicode_space(spelling.substr(ellipsis.size()));
    }
    return {spelling, spelling.empty() ? 0 : end, names_key};
}

// Folding the line up to each blank anew would cost the square of its length: each piece after
// the first begins at a blank, so its folded words follow the earlier ones after one space.
void append_folded(std::string &folded, std::string_view piece) {
    const std::string more = dictd_fold(piece);
    if (!more.empty() && !folded.empty()) folded += ' ';
    folded += more;
}

}  // namespace

bool is_folded_key(std::string_view key) {
    return std::all_of(key.begin(), key.end(), [](char byte) {
        return static_cast<unsigned char>(byte) >= 128 || byte == ' ' || is_ascii_alnum(byte);
    });
}

ArticleHeadword article_headword(std::string_view first_line, std::string_view key) {
    const std::string folded_key = dictd_fold(key);
    // No more of the line than a dictionary line holds is looked at, so that the many keys of
    // one long article cost a line each; the end of what is seen is no blank.
    const std::string_view seen = first_line.substr(0, max_line_bytes);
    std::string folded;
    size_t start = 0;
    for (size_t end = 0; end <= seen.size(); ++end) {
        if (end < first_line.size() && (end == seen.size() || first_line[end] != ' ')) continue;
        append_folded(folded, first_line.substr(start, end - start));
        start = end;
        if (folded == folded_key && !folded.empty()) return trimmed(first_line, end, true);
        if (folded.size() > folded_key.size()) break;
    }
    // Only a line that goes on to a pronunciation, parenthesis or grammar shows where the
    // headword ends; any other first line is no headword.
    size_t end = std::string_view::npos;
    for (const std::string_view mark : headword_ends) end = std::min(end, seen.find(mark));
    if (end == std::string_view::npos) return {};
    return trimmed(first_line, end, false);
}
