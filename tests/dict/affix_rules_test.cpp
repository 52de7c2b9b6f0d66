// Hunspell's .aff read without libhunspell: the codeset, the kinds of flag, the .dic's entries,
// and the forms that the rules make of one stem.
#include "dict/inflections/affix_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dict/inflections/language_forms.h"

namespace {

using Words = std::vector<std::string>;

}  // namespace

TEST(AffixRules, TheCodesetThatSetNames) {
    const std::pair<Words, const char *> cases[] = {
        {{"SET UTF-8", "TRY abc"}, "UTF-8"},
        {{"\xef\xbb\xbfSET UTF-8", "FLAG UTF-8"}, "UTF-8"},
        {{"# Polish", "SET ISO8859-2"}, "ISO8859-2"},
        {{"SET  KOI8-R"}, "KOI8-R"},
        {{"SET microsoft-cp1251"}, "cp1251"},
        {{"TRY abc"}, default_aff_codeset},
        {{}, default_aff_codeset},
    };
    for (const auto &[lines, codeset] : cases) EXPECT_EQ(aff_codeset(lines), codeset) << codeset;
}

TEST(AffixRules, EachKindOfFlag) {
    struct Case {
        Words aff;
        const char *flags;
        Words split;
    };
    const Case cases[] = {
        {{}, "ABc", {"A", "B", "c"}},
        {{"FLAG UTF-8"}, "Aéß", {"A", "é", "ß"}},
        // A byte of ISO 8859-2 is one character once the file is in UTF-8.
        {{"SET ISO8859-2"}, "bą", {"b", "ą"}},
        {{"FLAG long"}, "ZbYbCcCh", {"Zb", "Yb", "Cc", "Ch"}},
        {{"FLAG num"}, "12,3,1024", {"12", "3", "1024"}},
        {{"FLAG long", "AF 2", "AF ZaZb", "AF Cc"}, "2", {"Cc"}},
        {{"AF 1", "AF AB"}, "1", {"A", "B"}},
        {{"AF 1", "AF AB"}, "7", {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(split_flags(parse_affix_rules(c.aff), c.flags), c.split) << c.flags;
    }
}

TEST(AffixRules, TheStemAndFlagsOfADicLine) {
    const std::pair<const char *, std::pair<std::string, std::string>> cases[] = {
        {"bestand/ZbYbCcCh", {"bestand", "ZbYbCcCh"}},
        {"abjeto/fp\t[PREAO90=abjecto,CAT=adj]", {"abjeto", "fp"}},
        {"km\\/h/S", {"km/h", "S"}},
        {"/", {"/", ""}},
        {"water po:noun", {"water", ""}},
        {"be", {"be", ""}},
    };
    for (const auto &[line, entry] : cases) EXPECT_EQ(dic_entry(line), entry) << line;
}

// Strip, add, the condition of each side, a cross product, and what stays out of it.
TEST(AffixRules, TheFormsOfOneStem) {
    const AffixRules rules = parse_affix_rules({
        "NEEDAFFIX X",
        "SFX A Y 4",
        "SFX A are o are",
        "SFX A are i [^icg]are",
        "SFX A are hi [cg]are",
        "SFX A 0 /X .",
        "SFX S N 2",
        "SFX S e i e",
        "SFX S a e a",
        "PFX R Y 1",
        "PFX R 0 ri .",
        "PFX T Y 3",
        "PFX T 0 l' [aeiou]",
        "PFX T 0 dell' [aeiou]",
        "PFX T a l'A a",
        "SFX L Y 1",
        "SFX L re rlo re",
        "OCONV 1",
        "OCONV ĳ ij",
    });
    struct Case {
        const char *stem;
        const char *flags;
        Words forms;
    };
    const Case cases[] = {
        {"usare", "A", {"uso", "usi"}},
        {"cercare", "A", {"cerco", "cerchi"}},
        {"usare", "AR", {"uso", "usi", "riusare", "riuso", "riusi"}},
        {"opzione", "S", {"opzioni"}},
        // An elided article goes on the stem alone, not on its other forms.
        {"acqua", "TS", {"acque", "l'acqua", "dell'acqua", "l'Acqua"}},
        {"usare", "LT", {"usarlo", "l'usare", "dell'usare"}},
        {"sete", "T", {}},
        {"usare", "", {}},
        {"usare", "Q", {}},
    };
    for (const Case &c : cases) {
        bool capped = false;
        EXPECT_EQ(affixed_forms(rules, c.stem, split_flags(rules, c.flags), 100, capped), c.forms)
            << c.stem << "/" << c.flags;
        EXPECT_FALSE(capped);
    }
    bool capped = false;
    EXPECT_EQ(affixed_forms(rules, "usare", {"A", "R"}, 2, capped), (Words{"uso", "usi"}));
    EXPECT_TRUE(capped);
    EXPECT_EQ(output_spelling(rules, "tĳd"), "tijd");
}

// Past the bound, the forms that add the fewest characters stay, in the order they came; an
// elided one is weighed by the word after its apostrophe.
// Replacements are made in one pass, longest first: what one wrote is not replaced again, so
// rules whose output holds their input cannot make a word grow without end.
TEST(AffixRules, OutputConversionsInOnePass) {
    const AffixRules rules = parse_affix_rules({
        "OCONV 4",
        "OCONV a b",
        "OCONV b c",
        "OCONV ab x",
        "OCONV d dd",
    });
    struct Case {
        const char *word;
        const char *spelled;
    };
    const Case cases[] = {
        {"a", "b"}, {"ba", "cb"}, {"aab", "bx"}, {"ddd", "dddddd"}, {"", ""}, {"zz", "zz"},
    };
    for (const Case &c : cases) EXPECT_EQ(output_spelling(rules, c.word), c.spelled) << c.word;
    AffixRules doubling;
    for (int i = 0; i < 20; ++i) doubling.output_conversions.emplace_back("d", "dd");
    EXPECT_EQ(output_spelling(doubling, "ddd"), "dddddd");
}

TEST(AffixRules, TheFormsClosestToTheirLemmaStayWithinTheBound) {
    std::vector<FormOfLemma> forms = {{"usarmelo", "usare"},   {"uso", "usare"},
                                      {"dell'acqua", "acqua"}, {"usai", "usare"},
                                      {"acque", "acqua"},      {"l'acqua", "acqua"}};
    keep_closest_forms(forms, 4);
    Words kept;
    for (const FormOfLemma &form : forms) kept.push_back(form.form);
    EXPECT_EQ(kept, (Words{"uso", "usai", "dell'acqua", "acque"}));
    keep_closest_forms(forms, 10);
    EXPECT_EQ(forms.size(), 4u);
}
