// The inflected forms of a language's words and their stems, from its Hunspell dictionary.
#pragma once
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "dict/inflections/inflections.h"
#include "dict/inflections/languages.h"

// One stem of the .dic makes at most this many forms, over all its entries; Polish verbs, the
// most prolific, make about 300.
constexpr size_t max_forms_per_stem = 1000;

// Each form whose stem is one of the lemmas, with that stem, in UTF-8: from the language's word
// list, each word that libhunspell stems to a lemma; else from the affix rules of the
// dictionary's entries for the lemmas themselves, so that the work follows the source, not the
// dictionary. False, said once, when the dictionary (hunspell, "pt_BR") is not installed or may
// not be read.
bool hunspell_forms(const Language &language, const std::string &hunspell,
                    const std::set<std::string> &lemmas, std::vector<FormOfLemma> &forms);
