// GCIDE's bracket codes, headwords and first lines, as the tool decodes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dict/sources/gcide_codes.h"
#include "dict/sources/gcide_notation.h"

namespace {

using Pair = std::pair<std::string, std::string>;

// Checks how GCIDE's notation turns into readable text, from the smallest piece to the whole.
// Single bracket codes come first, then the table behind them, then the headwords taken from a key
// and its article, and then an article's text with its stress and syllable marks. The last test
// covers how a dictionary is recognized as GCIDE. The inputs are literals, so no installed
// dictionary is needed.
TEST(GcideNotation, CodesBecomeTheirCharactersAndOtherBracketsStay) {
    // The mark may stand before or after its letter. Where no single character exists, a combining
    // mark is used: [y^] becomes y and U+0306. Unknown codes such as [frac12], ordinary brackets
    // and an unclosed one come back unchanged.
    const Pair cases[] = {
        {"caf['e]", "caf\u00e9"},
        {"[e^]", "\u0115"},
        {"[=a]", "\u0101"},
        {"[.a]", "\u0227"},
        {"na[\"i]ve", "na\u00efve"},
        {"[^o]", "\u00f4"},
        {"[,c]", "\u00e7"},
        {"[*a]", "\u00e5"},
        {"[`e]", "\u00e8"},
        {"[~n]", "\u00f1"},
        {"[.t]", "\u1e6d"},
        {"[-e]", "\u0117"},
        {"[y^]", "y\u0306"},
        {"[=oo]", "o\u035eo"},
        {"[ae]", "\u00e6"},
        {"[deg]", "\u00b0"},
        {"[root]", "\u221a"},
        {"[add]", "a\u0324"},
        {"[udd]", "\u1e73"},
        {"[imac]", "\u012b"},
        {"[frac12]", "[frac12]"},
        {"[Obs.]", "[Obs.]"},
        {"[F. See {Coffee}.]", "[F. See {Coffee}.]"},
        {"[[hand]]", "[\u261e]"},
        {"[e^", "[e^"},
        {"[]", "[]"},
    };
    for (const auto &[text, decoded] : cases) EXPECT_EQ(decode_gcide_codes(text), decoded) << text;
}

// Every code of Debian's dict-gcide is in the table, and each one decodes.
TEST(GcideNotation, TheTableHoldsEachCodeOfTheData) {
    // Adding or removing a code in the table means changing this number too. The codes below are a
    // sample, written without their brackets.
    EXPECT_EQ(gcide_code_count(), 156u);
    for (const char *code :
         {"i^", "'e", "=a", "a^", "e^",  "=e", ".a",  "=o",    "~e",  "u^",  "o^",
          "-o", "-e", "y^", "=u", "\"o", "`e", "\"e", "=oo",   "^o",  "oo^", "=ae",
          ",c", "*u", "~l", "=O", ".z",  "'E", "ae",  "thorn", "yogh"}) {
        EXPECT_FALSE(gcide_code_text(code).empty()) << code;
    }
}

TEST(GcideNotation, HeadwordsAreTheSpellingsThatHoldTheKeysLetters) {
    struct HeadwordCase {
        std::string key;
        std::string article;
        std::vector<std::string> headwords;
    };
    // An accented spelling is accepted when its letters match the key: "naive" yields both the
    // plain and the accented form. "Abbreviated" keeps the key, since its article spells only
    // Abbreviate. For "cabr'ee" the spelling comes from a reference in braces inside another
    // word's article.
    const HeadwordCase cases[] = {
        {"Caf'e",
         "Caf'e \\Ca`f['e]\"\\ (k[a^]*f[=a]\" or F. k[.a]`f[asl]\"), n. [F. See",
         {"Caf\u00e9"}},
        {"naive",
         "naive \\na*ive\"\\, naive \\na*[\"i]ve\"\\(n[aum]*[=e]v\"), a. [F.",
         {"naive", "na\u00efve"}},
        {"Crepe", "Crepe \\Cr[^e]pe\\ (kr[asl]p), [F.] n.", {"Crepe", "Cr\u00eape"}},
        {"Bois d'arc", "Bois d'arc \\Bois\" d'arc\"\\ [F., bow wood.", {"Bois d'arc"}},
        {"Abbreviated", "Abbreviate \\Ab*bre\"vi*ate\\, v. t.", {"Abbreviated"}},
        {"Run", "Run, v. i.", {"Run"}},
        {"Ain't", "Ain't \\Ain't\\", {"Ain't"}},
        {"cabr'ee",
         "Pronghorn \\Prong\"horn`\\, n. (Zool.) [Called also cabrit and {cabr['e]e}.]",
         {"cabr\u00e9e"}},
        {"cong'e d''elire",
         "Cong'e d''elire \\Con`g['e]\" d'['e]`lire\"\\",
         {"Cong\u00e9 d'\u00e9lire"}},
    };
    for (const HeadwordCase &c : cases) {
        EXPECT_EQ(gcide_headwords(c.key, c.article, nullptr), c.headwords) << c.key;
    }
}

TEST(GcideNotation, TheFirstLineReadsWithItsSyllablesAndStress) {
    // In the first line a double quote becomes an acute accent and an asterisk a middle dot. On
    // the next line codes are still decoded, as in na["i]f, but the asterisk of 2*3 stays.
    const Pair cases[] = {
        {"Caf'e \\Ca`f['e]\"\\ (k[a^]*f[=a]\" or F. k[.a]`f[asl]\"), n. [F. See\n   {Coffee}.]",
         "Caf\u00e9 \\Ca`f\u00e9\u00b4\\ (k\u0103\u00b7f\u0101\u00b4 or F. k\u0227`f\u0227\u00b4), "
         "n. "
         "[F. See\n   {Coffee}.]"},
        {"naive \\na*ive\"\\, naive \\na*[\"i]ve\"\\(n[aum]*[=e]v\"), a.\n   na[\"i]f, 2*3",
         "naive \\na\u00b7ive\u00b4\\, na\u00efve \\na\u00b7\u00efve\u00b4\\(n\u00e4\u00b7\u0113v"
         "\u00b4), a.\n   na\u00eff, 2*3"},
        {"Abbreviated \\Ab*bre\"vi*ate\\, v. t.",
         "Abbreviated \\Ab\u00b7bre\u00b4vi\u00b7ate\\, v. t."},
    };
    for (const auto &[article, decoded] : cases) {
        EXPECT_EQ(decode_gcide_article(article, nullptr), decoded) << article;
    }
}

TEST(GcideNotation, GcideIsKnownByItsIndexOrItsTitle) {
    EXPECT_TRUE(is_gcide_index_name("/usr/share/dictd/gcide.index"));
    EXPECT_TRUE(is_gcide_index_name("gcide.index"));
    EXPECT_FALSE(is_gcide_index_name("/usr/share/dictd/wn.index"));
    // Only the last part of the path counts, so a folder called gcide.index does not make the file
    // in it GCIDE.
    EXPECT_FALSE(is_gcide_index_name("/tmp/gcide.index/wn.index"));
    EXPECT_TRUE(is_gcide_title("   The Collaborative International Dictionary of English v.0.48"));
    EXPECT_FALSE(is_gcide_title("WordNet (r) 3.0 (2006)"));
}

}  // namespace
