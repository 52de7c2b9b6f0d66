// Spells each headword as a selection may hold it and leaves the choice of lines to the builder
// of inflection lines, which asks the lookup itself.
#include "dict/inflections/language_forms.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "base/codeset_name.h"
#include "dict/common/codeset.h"
#include "dict/common/text_fold.h"
#include "dict/common/unicode_case.h"
#include "dict/inflections/article_forms.h"
#include "dict/inflections/hunspell_forms.h"

namespace {

constexpr std::string_view elisions[] = {"l", "d", "n", "qu", "j", "s", "c", "m", "t"};
constexpr std::string_view apostrophes[] = {"'", "\u2019"};
constexpr std::string_view eliding_language = "fr";
// The letters before which French drops a vowel, lower-cased.
constexpr std::string_view vowels[] = {"a", "e", "i", "o", "u", "y", "h", "à", "â", "é",
                                       "è", "ê", "ë", "î", "ï", "ô", "œ", "æ", "û", "ù"};

bool begins_with_vowel(std::string_view word) {
    if (word.empty()) return false;
    const std::string first =
        lower_unicode(word.substr(0, std::max(1, utf8_character_length(word, 0))));
    return std::find(std::begin(vowels), std::end(vowels), first) != std::end(vowels);
}

// Characters of UTF-8 text: the bytes that do not continue one.
size_t unicode_length(std::string_view text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xc0) != 0x80;
    }));
}

std::string_view headword_of(std::string_view line) {
    return line.substr(0, line.find('\t'));
}

// The headwords of the ranges, each once.
std::set<std::string> headwords(const LineSet &set, const std::vector<LineRange> &ranges) {
    std::set<std::string> words;
    for (const LineRange &range : ranges) {
        for (size_t i = range.first; i < range.end; ++i) {
            words.emplace(headword_of(set.lines[i]));
        }
    }
    return words;
}

// The forms that the articles of the ranges name, in the output's codeset.
std::vector<FormOfLemma> articles_forms(const LineSet &set, const std::vector<LineRange> &ranges,
                                        const std::string &language) {
    std::vector<FormOfLemma> forms;
    for (const LineRange &range : ranges) {
        for (size_t i = range.first; i < range.end; ++i) {
            const std::string_view line = set.lines[i];
            const std::string_view headword = headword_of(line);
            const std::string_view definition = line.substr(headword.size());
            for (FormOfLemma &form : named_forms(language, headword, definition)) {
                forms.push_back(std::move(form));
            }
        }
    }
    return forms;
}

// The spellings of a headword that a selection may hold and the lookup may not reduce to it:
// capitals beyond ASCII and, in French, elided forms. Of an inflected form only the capitalised
// one, which opens a sentence.
void add_spellings(std::vector<KindOfForm> &spellings, const FormOfLemma &form,
                   const std::string &lemma, bool elide) {
    if (form.form != form.lemma) {
        spellings.push_back({{capitalised(form.form), lemma}, FormKind::capital});
        return;
    }
    for (std::string &spelling : capital_spellings(form.form)) {
        spellings.push_back({{spelling, lemma}, FormKind::capital});
    }
    if (!elide) return;
    for (std::string &elided : elided_forms(form.form)) {
        spellings.push_back({{elided, lemma}, FormKind::elided});
    }
}

// From UTF-8 into the output's codeset; forms that it cannot hold go.
void convert_forms(Conversion &to_output, std::vector<KindOfForm> &forms) {
    std::erase_if(forms, [&](KindOfForm &form) {
        std::string converted;
        if (!convert_headword(to_output, form.form.form, false, converted)) return true;
        form.form.form = std::move(converted);
        return false;
    });
}

bool is_elided(std::string_view form) {
    return std::any_of(std::begin(apostrophes), std::end(apostrophes),
                       [&](std::string_view apostrophe) {
                           return form.find(apostrophe) != std::string_view::npos;
                       });
}

// The spellings after the forms, so that one the lookup reduces to a form's line gets none;
// each line counted for the kind of the first form it was made for.
LanguageLines add_kinds_of_lines(LineSet &set, const std::vector<LineRange> &lemma_lines,
                                 std::vector<KindOfForm> forms, std::vector<KindOfForm> spellings) {
    std::vector<std::vector<FormOfLemma>> tiers(2);
    std::vector<FormKind> kinds;  // of the forms of the tiers, in turn
    tiers[0].reserve(forms.size());
    tiers[1].reserve(spellings.size());
    kinds.reserve(forms.size() + spellings.size());
    for (const auto &[tier, kinded] : {std::pair{0, &forms}, std::pair{1, &spellings}}) {
        for (KindOfForm &form : *kinded) {
            kinds.push_back(form.kind);
            tiers[tier].push_back(std::move(form.form));
        }
        std::vector<KindOfForm>().swap(*kinded);
    }
    const size_t first = set.lines.size();
    add_form_lines(set, lemma_lines, tiers);
    std::unordered_map<std::string_view, std::optional<FormKind>> lined;
    for (size_t i = first; i < set.lines.size(); ++i) lined[headword_of(set.lines[i])];
    size_t index = 0;
    for (const std::vector<FormOfLemma> &tier : tiers) {
        for (const FormOfLemma &form : tier) {
            const auto line = lined.find(form.form);
            if (line != lined.end() && !line->second) line->second = kinds[index];
            ++index;
        }
    }
    LanguageLines added;
    for (const auto &[form, kind] : lined) {
        ++added.counts[static_cast<size_t>(kind.value_or(FormKind::prefix))];
    }
    return added;
}

}  // namespace

std::vector<std::string> capital_spellings(std::string_view word) {
    std::vector<std::string> spellings;
    for (std::string spelling : {capitalised(word), upper_unicode(word)}) {
        if (spelling != word &&
            std::find(spellings.begin(), spellings.end(), spelling) == spellings.end()) {
            spellings.push_back(std::move(spelling));
        }
    }
    return spellings;
}

std::vector<std::string> elided_forms(std::string_view word) {
    std::vector<std::string> forms;
    if (!begins_with_vowel(word)) return forms;
    for (const std::string_view apostrophe : apostrophes) {
        for (const std::string_view elision : elisions) {
            forms.push_back(std::string(elision) + std::string(apostrophe) + std::string(word));
        }
    }
    return forms;
}

void keep_closest_forms(std::vector<FormOfLemma> &forms, size_t most) {
    if (forms.size() <= most) return;
    // An elided form is weighed by the word after its apostrophe: l'acqua and dell'acqua as
    // acqua itself.
    const auto added = [](const FormOfLemma &form) {
        std::string_view word = form.form;
        for (const std::string_view apostrophe : apostrophes) {
            const size_t at = word.rfind(apostrophe);
            if (at != std::string_view::npos) word.remove_prefix(at + apostrophe.size());
        }
        return static_cast<int64_t>(unicode_length(word)) -
               static_cast<int64_t>(unicode_length(form.lemma));
    };
    std::stable_sort(forms.begin(), forms.end(), [&](const FormOfLemma &a, const FormOfLemma &b) {
        return added(a) < added(b);
    });
    forms.resize(most);
}

int64_t total_lines(const LanguageLines &lines) {
    int64_t total = 0;
    for (const int64_t count : lines.counts) total += count;
    return total;
}

bool elides(std::string_view language) {
    return language.starts_with(eliding_language);
}

namespace {

// The headwords of the ranges in UTF-8, each with its spelling in the output's codeset.
struct OutputLemmas {
    std::set<std::string> utf8;
    std::map<std::string, std::string> output;  // only when the output is not in UTF-8
    const std::string &spelt(const std::string &lemma) const {
        return output.empty() ? lemma : output.at(lemma);
    }
};

// The contractions whose words are headwords and the forms that the articles name, in UTF-8.
std::vector<KindOfForm> listed_forms(const LineSet &set, const std::vector<LineRange> &ranges,
                                     const std::string &language, OutputLemmas &lemmas) {
    Conversion to_utf8{};
    if (set.conversion != nullptr &&
        !open_conversion(to_utf8, utf8_codeset, set.conversion->to.c_str())) {
        return {};
    }
    const auto in_utf8 = [&](const std::string &text) {
        int64_t replaced = 0;
        return set.conversion == nullptr ? text : convert_utf8(to_utf8, text, replaced);
    };
    for (const std::string &lemma : headwords(set, ranges)) {
        std::string utf8 = in_utf8(lemma);
        if (set.conversion != nullptr) lemmas.output.emplace(utf8, lemma);
        lemmas.utf8.insert(std::move(utf8));
    }
    std::vector<KindOfForm> listed;
    for (FormOfLemma &form : contractions_of(language, lemmas.utf8)) {
        listed.push_back({std::move(form), FormKind::contraction});
    }
    for (FormOfLemma &form : articles_forms(set, ranges, language)) {
        listed.push_back({{in_utf8(form.form), in_utf8(form.lemma)}, FormKind::named});
    }
    if (set.conversion != nullptr) close_conversion(to_utf8);
    std::erase_if(listed,
                  [&](const KindOfForm &form) { return lemmas.utf8.count(form.form.lemma) == 0; });
    return listed;
}

// Hunspell's forms, each lemma itself, then the listed ones.
std::vector<KindOfForm> kinded_forms(std::vector<FormOfLemma> inflected,
                                     const std::set<std::string> &lemmas,
                                     const std::vector<KindOfForm> &listed) {
    std::vector<KindOfForm> forms;
    forms.reserve(inflected.size() + lemmas.size() + listed.size());
    for (FormOfLemma &form : inflected) {
        const FormKind kind = is_elided(form.form) ? FormKind::elided : FormKind::inflected;
        forms.push_back({std::move(form), kind});
    }
    for (const std::string &lemma : lemmas) forms.push_back({{lemma, lemma}, FormKind::inflected});
    forms.insert(forms.end(), listed.begin(), listed.end());
    return forms;
}

}  // namespace

LanguageLines add_language_lines(LineSet &set, const std::vector<LineRange> &lemma_lines,
                                 const std::string &language) {
    OutputLemmas lemmas;
    const std::vector<KindOfForm> listed = listed_forms(set, lemma_lines, language, lemmas);
    std::vector<FormOfLemma> inflected;
    if (!hunspell_forms(language_named(language), language, lemmas.utf8, inflected)) return {};
    keep_closest_forms(inflected, max_forms_per_headword * lemmas.utf8.size());
    std::vector<KindOfForm> forms = kinded_forms(std::move(inflected), lemmas.utf8, listed);
    std::vector<KindOfForm> spellings;
    for (KindOfForm &form : forms) {
        const std::string &lemma = lemmas.spelt(form.form.lemma);
        add_spellings(spellings, form.form, lemma, elides(language));
        form.form.lemma = lemma;
    }
    lemmas = {};  // the builder of the lines keeps its own
    if (set.conversion != nullptr) {
        convert_forms(*set.conversion, forms);
        convert_forms(*set.conversion, spellings);
    }
    return add_kinds_of_lines(set, lemma_lines, std::move(forms), std::move(spellings));
}
