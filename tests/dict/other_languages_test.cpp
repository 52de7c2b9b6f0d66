// Other languages than English: headwords from articles' first lines, letters and case beyond
// ASCII, the spellings a reader selects, and the language of a source.
#include "dict/sources/article_headword.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "dict/common/unicode_case.h"
#include "dict/inflections/article_forms.h"
#include "dict/inflections/inflection_sources.h"
#include "dict/inflections/language_forms.h"
#include "fixture_files.h"

// Letters beyond ASCII, digits and spaces, even a leading one, may stand in a key. "ÜBERSICHT"
// already fails by the ASCII capitals after its first letter.
TEST(ArticleHeadword, FoldedKeysHaveNoAsciiCapitalNorPunctuation) {
    const std::pair<const char *, bool> cases[] = {
        {"übersicht", true}, {"email", true},        {"0815", true},
        {" ab", true},       {"e-mail", false},      {"Email", false},
        {"a priori", true},  {"aujourd'hui", false}, {"ÜBERSICHT", false},
    };
    for (const auto &[key, folded] : cases) EXPECT_EQ(is_folded_key(key), folded) << key;
}

// The spelling stops at the pronunciation, but not at just any slash: "08/15-" keeps its own. A
// line without a pronunciation still gives a spelling when it matches the key, as "descripción"
// does; the sentence does not match and gives none. Leading dots are left off, while those inside
// "ne ... guère" stay.
TEST(ArticleHeadword, TheFirstLineSpellsIt) {
    struct Case {
        const char *first_line;
        const char *key;
        const char *spelling;
        // True when the folded spelling matches the key, as "E-Mail" does "email". It is false for
        // "dem", an abbreviation inside the article of "Deutsche Mark", whose spelling is reported
        // all the same.
        bool names_key;
    };
    const Case cases[] = {
        {"Übersicht /ˌyːbɜzˈɪçt/ <fem, n, sg>", "übersicht", "Übersicht", true},
        {"E-Mail /ˈeː (en)mˈeɪl(de)/ <fem, n, sg>", "email", "E-Mail", true},
        {"08/15- /nˈʊl ˈaxt fˈynftseːn/ <adj>", "0815", "08/15-", true},
        {"aujourd'hui /oʒuʀdɥi/ <adv>", "aujourdhui", "aujourd'hui", true},
        {"ne ... guère /nəgɛʀ/ <adv>", "ne guère", "ne ... guère", true},
        {"… (und damit) basta! /ʊnt dɑːmˈɪt bˈastɑː/", " und damit basta", "(und damit) basta!",
         true},
        {"... à /ˈa/", " à", "à", true},
        {"descripción", "descripción", "descripción", true},
        // A key of an abbreviation or of another word: the article's own headword.
        {"Deutsche Mark /dˈɔøtʃə mˈaɾk/ (DM /dˌeːˈɛm/, ) (DEM /dˈeːm/) <fem, n, sg>", "dem",
         "Deutsche Mark", false},
        {"Niederländische Antillen /nˈiːdɜlˌɛndɪʃə/ (AN /ˈan/) <pl>", "an",
         "Niederländische Antillen", false},
        {"Akut-Zeichen /ˈɑkuːt tsˈaɪçən/ (´) <neut, n, sg>", "", "Akut-Zeichen", false},
        {" /ˈa/", "a", "", false},
        {"A sentence that merely follows the key.", "key", "", false},
    };
    for (const Case &c : cases) {
        const std::string line = c.first_line;
        const ArticleHeadword found = article_headword(line, c.key);
        EXPECT_EQ(found.spelling, c.spelling) << c.first_line;
        EXPECT_EQ(found.names_key, c.names_key) << c.first_line;
        if (!found.spelling.empty()) {
            // The end is an offset into the line, just past the spelling. The text before it may
            // include dropped dots, as in "... à", so it has to end with the spelling rather than
            // equal it.
            EXPECT_EQ(line.substr(0, found.end).ends_with(found.spelling), true) << c.first_line;
        }
    }
}

// Raising can change the letters' number: "ß" becomes "SS". Capitalising looks at the first
// character, so a text that starts with a space stays as it is. The invalid byte 0xff passes
// through the case functions, but the fold drops it along with punctuation and spare spaces.
TEST(UnicodeCase, LettersBeyondAsciiAreRaisedLoweredAndFolded) {
    const char *const cases[][5] = {
        // text, lowered, raised, capitalised, folded as dictd does
        {"Übersicht", "übersicht", "ÜBERSICHT", "Übersicht", "übersicht"},
        {"à", "à", "À", "À", "à"},
        {"descripción", "descripción", "DESCRIPCIÓN", "Descripción", "descripción"},
        {"Großbuchstabe", "großbuchstabe", "GROSSBUCHSTABE", "Großbuchstabe", "großbuchstabe"},
        {"E-Mail", "e-mail", "E-MAIL", "E-Mail", "email"},
        {"  ne ... guère ", "  ne ... guère ", "  NE ... GUÈRE ", "  ne ... guère ", "ne guère"},
        {"stra\xff", "stra\xff", "STRA\xff", "Stra\xff", "stra"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(lower_unicode(c[0]), c[1]) << c[0];
        EXPECT_EQ(upper_unicode(c[0]), c[2]) << c[0];
        EXPECT_EQ(capitalised(c[0]), c[3]) << c[0];
        EXPECT_EQ(dictd_fold(c[0]), c[4]) << c[0];
    }
}

TEST(LanguageForms, CapitalSpellingsAndElidedForms) {
    using Forms = std::vector<std::string>;
    // A spelling equal to the word is left out and a repeated one is given once: "à" capitalised
    // and raised is the same "À", "ÉTÉ" is in capitals already, and "08/15" has no letters to
    // raise.
    const std::pair<const char *, Forms> capitals[] = {
        {"über", {"Über", "ÜBER"}},
        {"Übersicht", {"ÜBERSICHT"}},
        {"à", {"À"}},
        {"ÉTÉ", {}},
        {"08/15", {}},
    };
    for (const auto &[word, spellings] : capitals) {
        EXPECT_EQ(capital_spellings(word), spellings) << word;
    }
    // The list starts with the ASCII apostrophe and ends with the typographic one, U+2019, since a
    // text may use either. The positions tested below also fix the order of the first forms. An
    // initial h and an accented capital elide like a plain vowel.
    const Forms option = elided_forms("option");
    EXPECT_EQ(option.size(), 18u);
    EXPECT_EQ(option.front(), "l'option");
    EXPECT_EQ(option.back(), "t\u2019option");
    EXPECT_EQ(elided_forms("homme")[3], "qu'homme");
    EXPECT_EQ(elided_forms("Été")[1], "d'Été");
    EXPECT_TRUE(elided_forms("table").empty());
    EXPECT_TRUE(elides("fr_FR"));
    EXPECT_FALSE(elides("de_DE"));
}

TEST(LanguageForms, TheLanguageFromTheDatabaseNameOrItsTitle) {
    // The first code decides, as the language of the headwords, whatever the second is: "nno-nob"
    // gives nn_NO. English in first place gives an empty string, and so does a name without a pair
    // of codes, such as "deutsch.index". A folder and the "freedict-" prefix make no difference.
    const std::pair<const char *, const char *> names[] = {
        {"/usr/share/dictd/freedict-deu-eng.index", "de_DE"},
        {"fra-eng.index", "fr_FR"},
        {"dir/freedict-spa-eng.index", "es_ES"},
        {"freedict-ita-eng.index", "it_IT"},
        {"freedict-nld-eng.index", "nl_NL"},
        {"freedict-swe-eng.index", "sv_SE"},
        {"freedict-pol-eng.index", "pl_PL"},
        {"freedict-ell-eng.index", "el_GR"},
        {"freedict-nno-nob.index", "nn_NO"},
        {"freedict-swh-eng.index", "sw_TZ"},
        {"freedict-eng-deu.index", ""},
        {"deutsch.index", ""},
        {"wn.index", ""},
    };
    for (const auto &[name, language] : names) EXPECT_EQ(language_of_database(name), language);
    // The title may stand on a later line, as after "00-database-info", and may have spaces around
    // its hyphen. "Germanic tribes" begins with the letters of a language's name but names no pair
    // of languages.
    const std::pair<const char *, const char *> titles[] = {
        {"German - English Ding/FreeDict dictionary\n\nMaintainer", "de_DE"},
        {"00-database-info\nFrench-English FreeDict Dictionary\n", "fr_FR"},
        {"Spanish-English FreeDict Dictionary", "es_ES"},
        {"Italian-English FreeDict Dictionary ver. 0.2", "it_IT"},
        {"Norwegian Bokmål-English FreeDict Dictionary", "nb_NO"},
        {"English-German FreeDict Dictionary", ""},
        {"Germanic tribes\n", ""},
    };
    for (const auto &[title, language] : titles) EXPECT_EQ(language_of_title(title), language);
}

// Of Portuguese, the European dictionary when both are installed, else the one that is; with
// neither, the first, whose message names both packages.
TEST(LanguageForms, TheInstalledVariantOfALanguagesHunspellDictionary) {
    const std::pair<std::vector<const char *>, const char *> cases[] = {
        {{"pt_PT", "pt_BR"}, "pt_PT"},
        {{"pt_BR"}, "pt_BR"},
        {{}, "pt_PT"},
    };
    for (const auto &[installed, chosen] : cases) {
        TempDir dir;
        for (const char *name : installed) {
            // A Hunspell dictionary is a pair of files, and the "0" is the word count that opens
            // the .dic file.
            write_file(dir.file(std::string(name) + ".aff"), "SET UTF-8\n");
            write_file(dir.file(std::string(name) + ".dic"), "0\n");
        }
        // Points the Hunspell search at this case's folder; the final 1 replaces a value that is
        // already set.
        setenv("DICPATH", dir.path().c_str(), 1);
        EXPECT_EQ(language_of_database("freedict-por-eng.index"), chosen) << installed.size();
        // Unset before the folder is removed, so that later tests do not search a deleted path.
        unsetenv("DICPATH");
    }
}

// A German verb's forms come from the list after "see:", in order and with repeats, so "kann"
// appears twice. "wir können" is the lemma itself and adds nothing, nor does "kann nicht", which
// has no pronoun before it. A noun, a French verb or a list shared with synonyms gives no forms.
// An article's forms come from its note instead, split at commas and semicolons.
TEST(ArticleForms, TheFormsAVerbsArticleNamesAfterAPronounAndAnArticlesInItsNote) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char *language;
        const char *headword;
        const char *definition;
        Pairs forms;  // form, lemma
    };
    const Case cases[] = {
        {"de_DE",
         "können",
         "/kˈœnən/ <v, trans> be able <v> see: ich kann, du kannst, er/sie/es kann, wir können, "
         "ich/er/sie/es konnte, er/sie hat/hatte gekonnt, nicht können, kann nicht",
         {{"kann", "können"}, {"kannst", "können"}, {"kann", "können"}, {"konnte", "können"}}},
        {"de_DE",
         "werden",
         "/vˈɛɾdən/ <v, intr> will <v> see: du wirst, Wenn du älter bist, wirst du das bereuen.",
         {{"wirst", "werden"}}},
        // Synonyms share the list: "aß" is of "essen", not of "speisen".
        {"de_DE",
         "speisen",
         "/ʃpˈaɪzən/ <v> dine <v> Synonyms: essen, dinieren see: er/sie isst, ich/er/sie aß",
         {}},
        {"de_DE", "ich bin", "/ˈɪç bɪn/ I am see: ich, Ich bin's.", {}},
        {"de_DE", "Sein", "/zˈaɪn/ <neut, n, sg> being see: er/sie/es ist", {}},
        {"de_DE", "sein", "/zˈaɪn/ <v> be <v>", {}},
        {"fr_FR", "être", "/ɛtʀ/ <v> be see: je suis, il est", {}},
        // An article's declension, in its note.
        {"de_DE",
         "der",
         "/dˈɛɾ/ <art> the <art> Note: des; dem; den",
         {{"des", "der"}, {"dem", "der"}, {"den", "der"}}},
        {"de_DE",
         "eine",
         "/ˈaɪnə/ <art> a <art> Synonym: ein Note: eines, einer; eine",
         {{"eines", "eine"}, {"einer", "eine"}}},
        {"de_DE", "der", "/dˈɛɾ/ <pron> that <pron> Note: person or thing, who <pron>", {}},
        {"de_DE", "werden", "/vˈɛɾdən/ <v, intr> develop <v> Note: from sth.", {}},
    };
    for (const Case &c : cases) {
        Pairs found;
        for (const FormOfLemma &form : named_forms(c.language, c.headword, c.definition)) {
            found.emplace_back(form.form, form.lemma);
        }
        EXPECT_EQ(found, c.forms) << c.headword;
    }
}

TEST(ArticleForms, ContractionsOfAPrepositionAndAnArticleWhoseWordsAreHeadwords) {
    // One set serves all the languages, so the language has to select the contractions: "de" and
    // "el" are both here, yet German gets no "del".
    const std::set<std::string> headwords = {"a",  "de", "el", "in", "der", "das", "di",
                                             "il", "su", "em", "o",  "um",  "het", "zijn"};
    struct Case {
        const char *language;
        const char *contraction;
        std::vector<std::string> joined;
    };
    // The joined words are headwords, not the inflected article: "im" gives "in" and "der",
    // "sugli" gives "su" and "il". A shortened word such as "'t" has a single one.
    const Case cases[] = {
        {"es_ES", "del", {"de", "el"}},
        {"es_ES", "al", {"a", "el"}},
        {"de_DE", "im", {"in", "der"}},
        {"de_DE", "ins", {"in", "das"}},
        {"de_DE", "del", {}},
        {"fr_FR", "du", {}},
        {"it_IT", "della", {"di", "il"}},
        {"it_IT", "sugli", {"su", "il"}},
        // "con" is no headword: "col" joins it and "il", so it gets no line.
        {"it_IT", "col", {}},
        {"pt_PT", "do", {"de", "o"}},
        {"pt_BR", "numa", {"em", "um"}},
        {"pt_PT", "pela", {}},
        {"nl_NL", "'t", {"het"}},
        {"nl_NL", "z'n", {"zijn"}},
        {"nl_NL", "'s", {}},
    };
    for (const Case &c : cases) {
        std::vector<std::string> words;
        for (const FormOfLemma &form : contractions_of(c.language, headwords)) {
            // Each joined word comes as an entry of its own with the same form, so the lemmas are
            // gathered in order; a contraction that is not offered leaves the list empty.
            if (form.form == c.contraction) words.push_back(form.lemma);
        }
        EXPECT_EQ(words, c.joined) << c.language << " " << c.contraction;
    }
}
