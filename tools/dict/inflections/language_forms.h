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

// Where a form comes from: Hunspell's forms of a headword, those of them and of French that
// hold an apostrophe (l'acqua), the forms that articles name, the contractions, the capitals,
// and the prefixes that kept the lemma they reached when a line of another word came first.
enum class FormKind { inflected, elided, named, contraction, capital, prefix };
constexpr size_t form_kinds = 6;
constexpr const char *form_kind_names[form_kinds] = {
    "inflected", "elided", "named by articles", "contractions", "capitals", "prefixes kept"};

struct KindOfForm {
    FormOfLemma form;
    FormKind kind;
};

// A dictionary's affixes make this many forms of a headword on average at most (Italian's
// clitics make a verb's forms a hundred and more); past it, the forms that add the fewest
// characters to their lemma are kept, which are the commonest, an elided form (dell'acqua)
// weighed by its word after the apostrophe.
constexpr size_t max_forms_per_headword = 18;
void keep_closest_forms(std::vector<FormOfLemma> &forms, size_t most);

// The lines added, by the kind of form each was made for.
struct LanguageLines {
    int64_t counts[form_kinds] = {};
};
int64_t total_lines(const LanguageLines &lines);

// The forms of each headword in the ranges, in UTF-8, and the lines that the lookup needs to
// reach its lemma from them, in the output's codeset. The language is a Hunspell name.
LanguageLines add_language_lines(LineSet &set, const std::vector<LineRange> &lemma_lines,
                                 const std::string &language);
