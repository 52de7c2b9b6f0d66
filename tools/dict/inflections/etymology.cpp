// Finds the etymologies in brackets at the head of an article and takes them out.
#include "dict/inflections/etymology.h"

#include <cctype>

namespace {

constexpr std::string_view first_sense = " 1. ";
constexpr std::string_view reference_word = "See ";

// The end of the bracket that opens at text[open], past nested ones; npos when it never closes.
size_t bracket_end(std::string_view text, size_t open) {
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '[') ++depth;
        if (text[i] == ']' && --depth == 0) return i + 1;
    }
    return std::string_view::npos;
}

// "[OF. abandoner", "[F., bow wood", "[See Go.": a capital, letters, a full stop and more words.
bool is_etymology(std::string_view bracket) {
    std::string_view inside = bracket.substr(1, bracket.size() - 2);
    if (inside.starts_with(reference_word)) return true;
    if (inside.empty() || !std::isupper(static_cast<unsigned char>(inside[0]))) return false;
    size_t end = 1;
    while (end < inside.size() && std::isalpha(static_cast<unsigned char>(inside[end]))) ++end;
    return end < inside.size() && inside[end] == '.' &&
           inside.find(' ', end) != std::string_view::npos;
}

}  // namespace

std::string without_etymology(std::string_view text) {
    const size_t head_end = text.find(first_sense);
    const std::string_view head = text.substr(0, head_end);
    std::string kept;
    size_t done = 0;
    for (size_t open = head.find('['); open != std::string_view::npos;
         open = head.find('[', done)) {
        const size_t close = bracket_end(head, open);
        if (close == std::string_view::npos) break;
        if (is_etymology(head.substr(open, close - open))) {
            kept += head.substr(done, open - done);
            while (kept.ends_with(' ')) kept.pop_back();
            done = close;
        } else {
            kept += head.substr(done, close - done);
            done = close;
        }
    }
    return kept + std::string(text.substr(done));
}
