// Forms that no word list stems to their lemma: those that FreeDict's German articles name after
// a personal pronoun ("ich kann, du kannst" in the article of "können"), and the contractions of
// a preposition with an article ("del", "im").
#pragma once
#include <string_view>
#include <vector>

#include "dict/inflections/inflections.h"

// The forms that the article of a one-word verb lists after a personal pronoun among its "see:"
// references, with the verb as their lemma, in the article's codeset; none from an article that
// gives synonyms, whose forms share the list, and none for a language whose articles do not name
// forms so (all but German: "de_DE").
std::vector<FormOfLemma> pronoun_forms(std::string_view language, std::string_view headword,
                                       std::string_view definition);

// Each contraction of the language once for every word that it joins: "del" of "de" and "el".
std::vector<FormOfLemma> contractions_of(std::string_view language);
