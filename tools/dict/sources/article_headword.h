// The headword of an article as its own first line spells it, for indexes whose keys dictd
// folded (punctuation gone, letters lowered), which no reader should see.
#pragma once
#include <cstddef>
#include <string_view>

// A key as dictd writes it when it folds: no ASCII capital, no ASCII punctuation.
bool is_folded_key(std::string_view key);

struct ArticleHeadword {
    std::string_view spelling;  // empty when the first line names none
    size_t end = 0;             // of the spelling in the first line
    bool names_key = false;     // false: the key is an abbreviation or another word
};

// The shortest beginning of the first line, ending at a blank or the line's end, that folds to
// the key; else what stands before the line's pronunciation (" /"), parenthesis or grammar
// ("<n>"); else none, and the key stays the headword.
ArticleHeadword article_headword(std::string_view first_line, std::string_view key);
