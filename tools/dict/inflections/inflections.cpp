// The English candidates of inflection lines: the regular forms of WordNet's lemmas, the
// irregular ones of its exception lists, possessives and contractions.
#include "dict/inflections/inflections.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dict/common/report.h"
#include "dict/inflections/inflection_rules.h"
#include "dict/inflections/line_composer.h"

namespace {

constexpr char possessive_ending[] = "'s";
// Nouns of this many senses are the common ones, whose possessives get a line of their own; the
// possessive of any other gets one only when the lookup would show another word's article.
constexpr int common_noun_senses = 3;

void add_contractions(Builder &builder, Candidates &own, uint32_t lemma) {
    const std::string_view word = lemma_word(builder.lemmas, lemma);
    for (size_t i = 0; i < contraction_count; ++i) {
        if (word != contractions[i].lemma) continue;
        add_candidate(builder.lemmas, builder.own_bytes, own,
                      {contractions[i].form, lemma, verb_part, Senses::first_only, Need::always,
                       Certainty::sure});
    }
}

bool is_contraction(std::string_view form) {
    for (size_t i = 0; i < contraction_count; ++i) {
        if (form == contractions[i].form) return true;
    }
    return false;
}

// The possessive of a noun, and of a plural that does not end in s (women's, children's).
void add_possessives(Builder &builder, Candidates &own, uint32_t place) {
    const size_t inflected = own.size();
    for (size_t i = 0; i < inflected; ++i) {
        const Candidate plural = own[i];
        if (plural.parts != noun_part || plural.form.ends_with('s')) continue;
        const std::string form = std::string(plural.form) + possessive_ending;
        add_candidate(builder.lemmas, builder.own_bytes, own,
                      {form, place, noun_part, Senses::first_only, Need::always, Certainty::sure});
    }
    const Lemma &lemma = builder.lemmas.all[place];
    const std::string_view word = lemma_word(builder.lemmas, place);
    if ((lemma.parts & noun_part) == 0 || !takes_regular_forms(word)) return;
    const std::string form = std::string(word) + possessive_ending;
    if (is_contraction(form)) return;
    const Need need = lemma.senses >= common_noun_senses ? Need::always : Need::when_misled;
    own.push_back({keep_bytes(builder.own_bytes, form), place, noun_part, Senses::first_only, need,
                   Certainty::sure});
}

using IrregularOf = std::unordered_map<std::string_view, std::vector<const IrregularForm *>>;
using LemmaIrregulars = std::span<const IrregularForm *const>;

// A lemma with irregular forms of a part seldom has the regular ones too (singed is of singe,
// not of sing, which has sang), except the third person and -ing of a verb, which stay regular.
bool is_doubtful(LemmaIrregulars irregular, const RegularForm &regular) {
    if (regular.part == verb_part && !regular.form.ends_with("ed")) return false;
    return std::any_of(irregular.begin(), irregular.end(), [&](const IrregularForm *entry) {
        return entry->part == regular.part &&
               (entry->part != verb_part || !entry->form.ends_with("ing"));
    });
}

// Every candidate of one lemma comes from its own forms, so they are merged as they are made.
void collect_own(Builder &builder, Candidates &own, uint32_t place, const IrregularOf &irregular) {
    own.clear();
    clear_kept(builder.own_bytes);
    const Lemma &lemma = builder.lemmas.all[place];
    const std::string_view word = lemma_word(builder.lemmas, place);
    const auto found = irregular.find(word);
    const LemmaIrregulars entries =
        found == irregular.end() ? LemmaIrregulars() : LemmaIrregulars(found->second);
    for (RegularForm &regular : regular_forms(word, lemma.parts)) {
        const Certainty certainty =
            is_doubtful(entries, regular) ? Certainty::doubtful : Certainty::sure;
        const auto part = static_cast<uint8_t>(regular.part);
        add_candidate(builder.lemmas, builder.own_bytes, own,
                      {regular.form, place, part, Senses::of_parts, Need::always, certainty});
    }
    for (const IrregularForm *entry : entries) {
        const auto part = static_cast<uint8_t>(entry->part);
        add_candidate(builder.lemmas, builder.own_bytes, own,
                      {entry->form, place, part, Senses::of_parts, Need::always, Certainty::sure});
    }
    add_possessives(builder, own, place);
    add_contractions(builder, own, place);
    merge_candidates(builder.lemmas, own);
}

}  // namespace

int64_t add_inflection_lines(LineSet &set, const std::vector<LineRange> &lemma_lines,
                             const std::vector<IrregularForm> &irregular) {
    Builder builder = new_builder(set, lemma_lines, Takeovers::weighed_by_any_line);
    IrregularOf irregular_of;
    for (const IrregularForm &entry : irregular) irregular_of[entry.lemma].push_back(&entry);
    builder.own_candidates = [&](Builder &made_by, Candidates &own, uint32_t place) {
        collect_own(made_by, own, place, irregular_of);
    };
    // Only the prefixes guarded in other languages look a lemma up by its word again.
    std::unordered_map<std::string_view, uint32_t>().swap(builder.lemmas.places);
    name_misled(builder, sorted_lines(set));
    return append_named_lines(builder);
}

int64_t add_inflections(LineSet &set, const std::vector<LineRange> &lemma_lines) {
    std::string unreadable;
    const std::vector<IrregularForm> irregular =
        read_exception_lists(exception_list_folder(), unreadable);
    if (!unreadable.empty()) {
        report("%s; only regular inflections are added (install %s for the irregular ones)",
               unreadable.c_str(), exception_list_package);
    }
    return add_inflection_lines(set, lemma_lines, irregular);
}
