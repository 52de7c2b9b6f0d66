// The lines that lead quillpop from an inflected form to the article of its lemma.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dict/inflections/exception_lists.h"
#include "dict/output/line_set.h"

// Opens the text of an inflection line, before the lemma's name: the first of these that the
// output's codeset holds and that sorts after the first byte of every definition, so that a
// form that is a headword of its own keeps its own lines first.
constexpr const char *inflection_marks[] = {"\u2192", "~", "\u00bb"};
// An inflection line carries about this much of each lemma's article, as three rows of a
// pop-up half a 1280-pixel screen wide show, cut at a sense, then "... see LEMMA".
constexpr size_t short_line_bytes = 300;
constexpr char short_line_ellipsis[] = "\u2026";

// Lines [first, end) of a LineSet whose headwords are the lemmas.
struct LineRange {
    size_t first;
    size_t end;
};

// For every form of a lemma in the ranges that the lookup would not lead to the lemma's lines,
// adds one line for the form: "F<TAB>→ lemma: senses", a further "→ lemma: senses" for each
// further lemma, where senses are the first of the article's ("… see lemma" after them when
// there are more). Repeats until the added lines change no other form's result. Returns the
// number of lines added.
int64_t add_inflection_lines(LineSet &set, const std::vector<LineRange> &lemma_lines,
                             const std::vector<IrregularForm> &irregular);

// The same, with the irregular forms of the exception lists; when they cannot be read, says so
// once and adds the regular forms only.
int64_t add_inflections(LineSet &set, const std::vector<LineRange> &lemma_lines);

// A form, and the lemma whose lines it should lead to.
struct FormOfLemma {
    std::string form;
    std::string lemma;
};
// As add_inflection_lines, for forms found elsewhere, in the output's codeset: each one that the
// lookup would not lead to its lemma's lines gets a line naming the lemma and its whole article.
// The tiers are weighed in turn, each with the lines of those before it in place, so that a
// form the lookup reduces to an earlier form's line gets none. A form that the lookup finds
// under another headword is led to its lemma only when the first line shown names it, so that no
// added line takes a form from the lemma it reached by its prefix.
int64_t add_form_lines(LineSet &set, const std::vector<LineRange> &lemma_lines,
                       const std::vector<std::vector<FormOfLemma>> &tiers);
