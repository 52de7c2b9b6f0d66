// The lines that lead a reader of another language than English from the spellings of a word
// that the lookup cannot reduce (capitals beyond ASCII, French elision) to the word's article.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dict/inflections/inflections.h"
#include "dict/output/line_set.h"

// The capitalised and the all-caps spelling, those that differ from the word.
std::vector<std::string> capital_spellings(std::string_view word);
// "l'option", "d'option" ... for a word that begins with a vowel or an h, with the typewriter
// apostrophe and with the typeset one (a codeset without it writes the first); none for another
// word.
std::vector<std::string> elided_forms(std::string_view word);
// True for the languages that elide (French: "fr_FR").
bool elides(std::string_view language);

// The forms of each headword in the ranges, in UTF-8, and the lines that the lookup needs to
// reach its lemma from them, in the output's codeset. Returns the number of lines added.
int64_t add_language_lines(LineSet &set, const std::vector<LineRange> &lemma_lines,
                           const std::string &language);
