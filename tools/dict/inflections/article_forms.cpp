// Reads the forms out of an article's references, and holds the contractions of each language.
#include "dict/inflections/article_forms.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "dict/common/text_fold.h"

namespace {

// Produces pairs of a form and its lemma in two independent ways. named_forms searches the text of
// one article, passing the same definition to a reader for verbs and to one for articles, which
// both append to one list. contractions_of takes no article but filters a fixed table by the set
// of headwords. Both choose by the start of the language name and return an empty list when
// nothing fits.
constexpr std::string_view naming_language = "de";
constexpr std::string_view pronouns[] = {"ich", "du", "er", "sie", "es", "wir", "ihr", "Sie"};
constexpr std::string_view references = " see: ";
constexpr std::string_view reference_separator = ", ";
constexpr std::string_view pronoun_separator = "/";
// Left without its closing bracket so that longer tags with this beginning match as well.
constexpr std::string_view verb_tag = "<v";
constexpr std::string_view synonyms_field = " Synonym";
constexpr std::string_view article_tag = "<art>";
constexpr std::string_view note_field = " Note: ";
constexpr std::string_view note_separators = ";,";

// One contraction and the words it joins. The second word is empty where the form is a short
// spelling of a single word, as "'t" is of "het".
struct Contraction {
    std::string_view language;  // the start of its Hunspell name
    std::string_view form;
    std::string_view joined[2];
};

// The article is named by its nominative: the "dem" of "im" (in dem) is a form of "der"; in
// Italian and Portuguese by its masculine singular ("il", "o"), whose forms Hunspell holds.
constexpr Contraction contractions[] = {
    {"es", "al", {"a", "el"}},       {"es", "del", {"de", "el"}},
    {"de", "am", {"an", "der"}},     {"de", "ans", {"an", "das"}},
    {"de", "beim", {"bei", "der"}},  {"de", "im", {"in", "der"}},
    {"de", "ins", {"in", "das"}},    {"de", "vom", {"von", "der"}},
    {"de", "zum", {"zu", "der"}},    {"de", "zur", {"zu", "der"}},
    {"it", "del", {"di", "il"}},     {"it", "dello", {"di", "il"}},
    {"it", "della", {"di", "il"}},   {"it", "dei", {"di", "il"}},
    {"it", "degli", {"di", "il"}},   {"it", "delle", {"di", "il"}},
    {"it", "al", {"a", "il"}},       {"it", "allo", {"a", "il"}},
    {"it", "alla", {"a", "il"}},     {"it", "ai", {"a", "il"}},
    {"it", "agli", {"a", "il"}},     {"it", "alle", {"a", "il"}},
    {"it", "dal", {"da", "il"}},     {"it", "dallo", {"da", "il"}},
    {"it", "dalla", {"da", "il"}},   {"it", "dai", {"da", "il"}},
    {"it", "dagli", {"da", "il"}},   {"it", "dalle", {"da", "il"}},
    {"it", "nel", {"in", "il"}},     {"it", "nello", {"in", "il"}},
    {"it", "nella", {"in", "il"}},   {"it", "nei", {"in", "il"}},
    {"it", "negli", {"in", "il"}},   {"it", "nelle", {"in", "il"}},
    {"it", "sul", {"su", "il"}},     {"it", "sullo", {"su", "il"}},
    {"it", "sulla", {"su", "il"}},   {"it", "sui", {"su", "il"}},
    {"it", "sugli", {"su", "il"}},   {"it", "sulle", {"su", "il"}},
    {"it", "col", {"con", "il"}},    {"it", "coi", {"con", "il"}},
    {"pt", "do", {"de", "o"}},       {"pt", "da", {"de", "o"}},
    {"pt", "dos", {"de", "o"}},      {"pt", "das", {"de", "o"}},
    {"pt", "no", {"em", "o"}},       {"pt", "na", {"em", "o"}},
    {"pt", "nos", {"em", "o"}},      {"pt", "nas", {"em", "o"}},
    {"pt", "ao", {"a", "o"}},        {"pt", "aos", {"a", "o"}},
    {"pt", "à", {"a", "o"}},         {"pt", "às", {"a", "o"}},
    {"pt", "pelo", {"por", "o"}},    {"pt", "pela", {"por", "o"}},
    {"pt", "pelos", {"por", "o"}},   {"pt", "pelas", {"por", "o"}},
    {"pt", "num", {"em", "um"}},     {"pt", "numa", {"em", "um"}},
    {"pt", "dum", {"de", "um"}},     {"pt", "duma", {"de", "um"}},
    {"pt", "deste", {"de", "este"}}, {"pt", "desta", {"de", "este"}},
    {"pt", "neste", {"em", "este"}}, {"pt", "nesta", {"em", "este"}},
    {"pt", "desse", {"de", "esse"}}, {"pt", "dessa", {"de", "esse"}},
    {"pt", "nesse", {"em", "esse"}}, {"pt", "nessa", {"em", "esse"}},
    {"pt", "dele", {"de", "ele"}},   {"pt", "dela", {"de", "ele"}},
    {"pt", "nele", {"em", "ele"}},   {"pt", "nela", {"em", "ele"}},
    {"nl", "'t", {"het", ""}},       {"nl", "'s", {"des", ""}},
    {"nl", "m'n", {"mijn", ""}},     {"nl", "z'n", {"zijn", ""}},
};

// Letters only; every character beyond ASCII is taken for one.
bool is_letters(std::string_view text) {
    // The cast is needed because std::isalpha is undefined for negative values, which bytes beyond
    // ASCII have where char is signed. Blanks, digits, hyphens and apostrophes fail, so text of
    // several words fails too.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char byte) {
        const auto value = static_cast<unsigned char>(byte);
        return value >= 0x80 || std::isalpha(value) != 0;
    });
}

// "ich", "er/sie/es", "wir/sie".
bool is_pronoun_list(std::string_view text) {
    // The "<=" lets an empty last piece be tested: "wir/" leaves "" after the slash, which is no
    // pronoun, and the list is refused. Empty text fails in the same way. For "er/sie/es" the
    // pieces start at 0, 3 and 7, and the next start, 10, ends the loop.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(pronoun_separator, start), text.size());
        const std::string_view pronoun = text.substr(start, end - start);
        if (std::find(std::begin(pronouns), std::end(pronouns), pronoun) == std::end(pronouns)) {
            return false;
        }
        start = end + pronoun_separator.size();
    }
    return true;
}

// A verb's forms after a personal pronoun among its references.
void add_pronoun_forms(std::vector<FormOfLemma> &forms, std::string_view headword,
                       std::string_view definition) {
    const size_t see = definition.find(references);
    // The verb tag must stand before the references, since one after them could belong to
    // something else, whereas a synonyms field anywhere rules the article out.
    if (see == std::string_view::npos ||
        definition.substr(0, see).find(verb_tag) == std::string_view::npos ||
        definition.find(synonyms_field) != std::string_view::npos) {
        return;
    }
    const std::string_view list = definition.substr(see + references.size());
    for (size_t start = 0; start < list.size();) {
        const size_t end = std::min(list.find(reference_separator, start), list.size());
        const std::string_view item = list.substr(start, end - start);
        const size_t space = item.find(' ');
        // Splits at the first blank: "ich kann" is the pronoun "ich" and the form "kann". An item
        // without a blank is a plain reference and gets an empty form, which is_letters refuses. A
        // form with a second blank, such as "rufe an", is refused as well.
        const std::string_view form =
            space == std::string_view::npos ? std::string_view() : item.substr(space + 1);
        if (is_letters(form) && form != headword && is_pronoun_list(item.substr(0, space))) {
            forms.push_back({std::string(form), std::string(headword)});
        }
        start = end + reference_separator.size();
    }
}

// The forms that an article's (the part of speech's) note lists: "Note: des; dem; den". A note
// that holds anything but words says something else.
void add_declined_forms(std::vector<FormOfLemma> &forms, std::string_view headword,
                        std::string_view definition) {
    const size_t note = definition.find(note_field);
    if (note == std::string_view::npos ||
        definition.substr(0, note).find(article_tag) == std::string_view::npos) {
        return;
    }
    // Collected apart from forms, so that one unsuitable item drops the whole note without leaving
    // the items before it behind.
    std::vector<FormOfLemma> declined;
    const std::string_view list = definition.substr(note + note_field.size());
    // The "<=" makes an empty item after a closing separator count, and as it is not a word, the
    // note is then dropped. "des; dem; den" under "der" gives three forms, each trimmed of its
    // blanks.
    for (size_t start = 0; start <= list.size();) {
        const size_t end = std::min(list.find_first_of(note_separators, start), list.size());
        const std::string_view form = trim_unicode_space(list.substr(start, end - start));
        if (!is_letters(form)) return;
        if (form != headword) declined.push_back({std::string(form), std::string(headword)});
        start = end + 1;
    }
    forms.insert(forms.end(), declined.begin(), declined.end());
}

}  // namespace

std::vector<FormOfLemma> named_forms(std::string_view language, std::string_view headword,
                                     std::string_view definition) {
    std::vector<FormOfLemma> forms;
    // A prefix test, so "de" and "de_DE" both pass. A headword of several words yields nothing,
    // whatever its article holds.
    if (!language.starts_with(naming_language) || !is_letters(headword)) return forms;
    add_pronoun_forms(forms, headword, definition);
    add_declined_forms(forms, headword, definition);
    return forms;
}

std::vector<FormOfLemma> contractions_of(std::string_view language,
                                         const std::set<std::string> &headwords) {
    std::vector<FormOfLemma> forms;
    for (const Contraction &contraction : contractions) {
        if (!language.starts_with(contraction.language)) continue;
        // An empty second word is never missing, so a short spelling depends on its one full word
        // alone.
        const auto missing = [&](std::string_view word) {
            return !word.empty() && headwords.count(std::string(word)) == 0;
        };
        // All or nothing: Spanish "del" needs both "de" and "el" among the headwords. It then
        // yields two entries, "del" of "de" and "del" of "el"; with either word absent it yields
        // none, so every lemma returned is a headword.
        if (std::any_of(std::begin(contraction.joined), std::end(contraction.joined), missing)) {
            continue;
        }
        for (const std::string_view word : contraction.joined) {
            if (!word.empty()) forms.push_back({std::string(contraction.form), std::string(word)});
        }
    }
    return forms;
}
