// Forms that no word list stems to their lemma: those that FreeDict's German articles name (after
// a personal pronoun, "ich kann, du kannst" in the article of "können"; in a note, "des; dem;
// den" in that of "der"), and the contractions of a preposition with an article ("del", "im",
// "della", "do") or the short spellings of a word ("'t").
#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dict/inflections/inflections.h"

// The forms that the article of a one-word headword names, with the headword as their lemma, in
// the article's codeset: of a verb, those listed after a personal pronoun among its "see:"
// references (none when it gives synonyms, whose forms share the list); of an article (the part
// of speech), those its note lists. None for a language whose articles do not name forms so
// (all but German: "de_DE").
std::vector<FormOfLemma> named_forms(std::string_view language, std::string_view headword,
                                     std::string_view definition);

// Each contraction of the language once for every word that it joins ("del" of "de" and "el"),
// of those whose words are all headwords (in UTF-8).
std::vector<FormOfLemma> contractions_of(std::string_view language,
                                         const std::set<std::string> &headwords);
