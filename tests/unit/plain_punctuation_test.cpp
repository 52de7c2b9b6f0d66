// Typographic punctuation spelt plainly where the locale's codeset lacks it, and the UTF-8
// characters it is read by.
#include <gtest/gtest.h>

#include <string>

#include "base/plain_punctuation.h"
#include "base/utf8_character.h"
#include "selection/plain_punctuation_text.h"

namespace {

// encoding tells how the bytes of text are read, codeset what the result has to be written in.
struct PunctuationCase {
    const char *codeset;
    SelectionEncoding encoding;
    std::string text;
    std::string plain;
};

std::string plain_in(const PunctuationCase &c) {
    return with_plain_punctuation(reinterpret_cast<const unsigned char *>(c.text.data()),
                                  static_cast<long>(c.text.size()), c.encoding, c.codeset);
}

constexpr SelectionEncoding utf8 = SelectionEncoding::utf8;
constexpr SelectionEncoding latin1 = SelectionEncoding::latin1;
// Holds each mark that has a plain spelling, the no-break space last, so that one text shows which
// of them a codeset lacks.
const std::string typeset = "\u2018I\u2019m\u2019 \u201cwe\u02bcll\u201d \u2013\u2014\u2026\u00a0";

TEST(WithPlainPunctuation, SpellsPlainlyOnlyWhatTheCodesetLacks) {
    const PunctuationCase cases[] = {
        {"UTF-8", utf8, typeset, typeset},
        {"ISO-8859-1", utf8, typeset, "'I'm' \"we'll\" --...\u00a0"},
        {"ISO-8859-15", utf8, typeset + "\u20ac", "'I'm' \"we'll\" --...\u00a0\u20ac"},
        {"KOI8-R", utf8, "\u043a\u043e\u0442\u2019s\u2014" + typeset,
         "\u043a\u043e\u0442's-'I'm' \"we'll\" --...\u00a0"},
        {"ANSI_X3.4-1968", utf8, "caf\u00e9\u00a0\u2019", "caf\u00e9 '"},
        {"ANSI_X3.4-1968", latin1, "caf\xe9\xa0", "caf\xe9 "},
        {"ISO-8859-1", latin1, "caf\xe9\xa0", "caf\xe9\xa0"},
        {"KOI8-R", latin1, "\xa0\xe9", "\xa0\xe9"},
        {"ISO-8859-1", utf8, "\xa0\xe2\x80\x99\xe2\x80", "\xa0'\xe2\x80"},
        {"no-such-codeset", utf8, typeset, typeset},
    };
    for (const PunctuationCase &c : cases) {
        EXPECT_EQ(plain_in(c), c.plain) << c.codeset << ": " << c.text;
    }
}

TEST(PlainEquivalent, GivesEachTypographicMarkItsAsciiSpelling) {
    // An empty spelling means there is no replacement, as for the ASCII apostrophe itself, an
    // accented letter and the low quotation mark.
    const std::pair<char32_t, std::string_view> cases[] = {
        {U'\u2019', "'"},  {U'\u2018', "'"}, {U'\u02bc', "'"}, {U'\u201c', "\""},
        {U'\u201d', "\""}, {U'\u2013', "-"}, {U'\u2014', "-"}, {U'\u2026', "..."},
        {U'\u00a0', " "},  {U'\'', ""},      {U'\u00e9', ""},  {U'\u201e', ""},
    };
    for (const auto &[code_point, plain] : cases) {
        EXPECT_EQ(plain_equivalent(code_point), plain) << static_cast<uint32_t>(code_point);
    }
}

TEST(DecodeUtf8, TakesOnlyTheShortestWellFormedSpelling) {
    struct DecodeCase {
        std::string bytes;
        char32_t code_point;
        int32_t length;
    };
    const DecodeCase cases[] = {
        {"a", U'a', 1},
        {"\u00e9x", U'\u00e9', 2},
        {"\u2019", U'\u2019', 3},
        {"\U0001f600", U'\U0001f600', 4},
        {"\xe2\x80", 0, 0},
        {"\x80", 0, 0},
        {"\xc0\xa7", 0, 0},
        {"\xed\xa0\x80", 0, 0},
        {"\xf4\x90\x80\x80", 0, 0},
        {"\xff", 0, 0},
    };
    for (const DecodeCase &c : cases) {
        const Utf8Character character =
            decode_utf8(reinterpret_cast<const unsigned char *>(c.bytes.data()),
                        static_cast<int32_t>(c.bytes.size()));
        EXPECT_EQ(character.length, c.length) << c.bytes;
        // The code point has a meaning only when a character was read, so it isn't compared after
        // a refusal.
        if (c.length > 0) {
            EXPECT_EQ(character.code_point, c.code_point) << c.bytes;
        }
    }
}

}  // namespace
