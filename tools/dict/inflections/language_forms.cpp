// Spells each headword as a selection may hold it and leaves the choice of lines to the builder
// of inflection lines, which asks the lookup itself.
#include "dict/inflections/language_forms.h"

#include <algorithm>
#include <map>
#include <set>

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
void add_spellings(std::vector<FormOfLemma> &spellings, const FormOfLemma &form,
                   const std::string &lemma, bool elide) {
    if (form.form != form.lemma) {
        spellings.push_back({capitalised(form.form), lemma});
        return;
    }
    for (std::string &spelling : capital_spellings(form.form)) {
        spellings.push_back({spelling, lemma});
    }
    if (!elide) return;
    for (std::string &elided : elided_forms(form.form)) spellings.push_back({elided, lemma});
}

// From UTF-8 into the output's codeset; forms that it cannot hold go.
void convert_forms(Conversion &to_output, std::vector<FormOfLemma> &forms) {
    std::erase_if(forms, [&](FormOfLemma &form) {
        std::string converted;
        if (!convert_headword(to_output, form.form, false, converted)) return true;
        form.form = std::move(converted);
        return false;
    });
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

bool elides(std::string_view language) {
    return language.starts_with(eliding_language);
}

int64_t add_language_lines(LineSet &set, const std::vector<LineRange> &lemma_lines,
                           const std::string &language) {
    Conversion to_utf8{};
    if (set.conversion != nullptr &&
        !open_conversion(to_utf8, utf8_codeset, set.conversion->to.c_str())) {
        return 0;
    }
    const auto in_utf8 = [&](const std::string &text) {
        int64_t replaced = 0;
        return set.conversion == nullptr ? text : convert_utf8(to_utf8, text, replaced);
    };
    std::map<std::string, std::string> output_lemma;  // the output's spelling of each, in UTF-8
    for (const std::string &lemma : headwords(set, lemma_lines)) {
        output_lemma.emplace(in_utf8(lemma), lemma);
    }
    std::vector<FormOfLemma> listed = contractions_of(language);
    for (FormOfLemma &form : articles_forms(set, lemma_lines, language)) {
        listed.push_back({in_utf8(form.form), in_utf8(form.lemma)});
    }
    if (set.conversion != nullptr) close_conversion(to_utf8);
    std::set<std::string> lemmas;
    for (const auto &[utf8, output] : output_lemma) lemmas.insert(utf8);
    std::vector<FormOfLemma> found;
    if (!hunspell_forms(language_named(language), lemmas, found)) return 0;
    for (const std::string &lemma : lemmas) found.push_back({lemma, lemma});
    std::erase_if(listed, [&](const FormOfLemma &form) { return lemmas.count(form.lemma) == 0; });
    found.insert(found.end(), listed.begin(), listed.end());
    std::vector<FormOfLemma> forms;
    std::vector<FormOfLemma> spellings;
    for (const FormOfLemma &form : found) {
        const std::string &lemma = output_lemma.at(form.lemma);
        forms.push_back({form.form, lemma});
        add_spellings(spellings, form, lemma, elides(language));
    }
    if (set.conversion != nullptr) {
        convert_forms(*set.conversion, forms);
        convert_forms(*set.conversion, spellings);
    }
    // The spellings after the forms, so that one the lookup reduces to a form's line gets none.
    return add_form_lines(set, lemma_lines, {forms, spellings});
}
