// English inflection by rule: the forms a lemma takes, and what an article says of its lemma.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// Parts of speech, as bits.
constexpr unsigned noun_part = 1;
constexpr unsigned verb_part = 2;
constexpr unsigned adjective_part = 4;
constexpr unsigned adverb_part = 8;
constexpr unsigned every_part = noun_part | verb_part | adjective_part | adverb_part;

// The parts that a WordNet article's sense groups name ("n 1:", "v 1:", "adj 1:", "adv 1:"), or
// else the one that a GCIDE article gives after its headword ("Run \\Run\\, v. i. ..."); none
// for an article that marks neither.
unsigned marked_parts(std::string_view article);
// Numbered senses ("1:", "2:" ... in WordNet, else "1.", "2." ... as GCIDE numbers them) in the
// article; 1 when it numbers none.
int sense_count(std::string_view article);
// The length of the text's first senses that fit in room bytes, without the blank after them:
// cut where a sense begins, or at a blank past half the room when the first sense alone is
// longer; all of a text that fits or that has neither.
size_t short_cut(std::string_view text, size_t room);
// The sense groups of the parts, in the article's order; the whole article when it has none.
std::string sense_groups(std::string_view article, unsigned parts);
// The first sense of the part's sense group, or of the article when it has no such group.
std::string_view first_sense(std::string_view article, unsigned part);

// True for the lemmas that the rules inflect: ASCII lower-case letters only.
bool takes_regular_forms(std::string_view lemma);
struct RegularForm {
    std::string form;
    unsigned part;  // of the lemma, whose senses the form shares
};
// The plural and -men plural of a noun; third person, past and -ing of a verb; -er and -est of
// a short adjective. Forms the language may not have are included: nobody selects them.
std::vector<RegularForm> regular_forms(std::string_view lemma, unsigned parts);

struct Contraction {
    const char *form;
    const char *lemma;
};
// The common English contractions, with the lemma of the verb each one contains.
extern const Contraction contractions[];
extern const size_t contraction_count;
