// Folding, lowering and UTF-8 handling of entry text, and the text of StarDict articles.
#include <gtest/gtest.h>

#include <string>

#include "dict/common/text_fold.h"
#include "dict/sources/stardict_article.h"

using namespace std::string_literals;

// Runs byte strings through the text functions and compares the exact bytes that come back:
// folding, lowering, dropping of invalid UTF-8, character boundaries, and the reading of StarDict
// articles with their markup. Most tests loop over a table of cases and print the input on
// failure, which tells one row from another. The tests share no state, so they can run in any
// order.
TEST(FoldText, BlanksAndControlBytesBecomeOneSpace) {
    struct Case {
        std::string raw;
        Braces braces;
        std::string folded;
    };
    // A literal with a NUL inside needs the s suffix, since a std::string made from a plain
    // literal ends at the first NUL. Literals are split after a hex escape when a hex digit
    // follows: "\x01a" would be the single byte 0x1a.
    const Case cases[] = {
        {"  a\tb\n\n   c  ", Braces::kept, "a b c"},
        {"run\n    n 1: a score\n         bases\n", Braces::kept, "run n 1: a score bases"},
        {"a\r\nb", Braces::kept, "a b"},
        {"\x01"
         "a\x7f"
         "b\x1f",
         Braces::kept, "a b"},
        {"\0a\0"s, Braces::kept, "a"},
        {"[syn: {run}, {tally}]", Braces::dropped, "[syn: run, tally]"},
        {"{run}", Braces::kept, "{run}"},
        {"caf\xc3\xa9 \xc3\xa9t\xc3\xa9", Braces::kept, "caf\xc3\xa9 \xc3\xa9t\xc3\xa9"},
        {" \t\n", Braces::kept, ""},
        {"", Braces::dropped, ""},
    };
    for (const Case &c : cases) EXPECT_EQ(fold_text(c.raw, c.braces), c.folded) << c.raw;
}

TEST(FoldText, LowersOnlyAsciiLetters) {
    std::string text = "Abandon NASA \xc3\x89t\xc3\xa9 [Z]";
    lower_ascii(text);
    EXPECT_EQ(text, "abandon nasa \xc3\x89t\xc3\xa9 [z]");
    EXPECT_TRUE(equal_ignoring_ascii_case("Run", "rUN"));
    EXPECT_FALSE(equal_ignoring_ascii_case("run", "runs"));
    // "[" is 0x5b and "{" is 0x7b, apart by the same 0x20 as a capital and its small letter. A
    // comparison that ignored that bit for every byte would take them as equal.
    EXPECT_FALSE(equal_ignoring_ascii_case("[", "{"));
}

TEST(FoldText, DropsBytesThatAreNotUtf8) {
    struct Case {
        std::string text;
        std::string kept;
        int64_t count;
        int64_t first;
    };
    // Each dropped byte counts by itself, and first is its offset in the text as given, or -1 if
    // nothing is dropped. In "a\xed\xa0\x80b" the three surrogate bytes go, so count is 3 and
    // first is 1. A broken lead byte takes nothing with it: after \xe7 the "a" of "ade" stays.
    const Case cases[] = {
        {"plain", "plain", 0, -1},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
         0, -1},
        {"market\x92s", "markets", 1, 6},
        {"fa\xe7"
         "ade",
         "faade", 1, 2},
        {"\xc0\xaf", "", 2, 0},  // overlong slash
        {"a\xed\xa0\x80"
         "b",
         "ab", 3, 1},                    // surrogate
        {"\xf4\x90\x80\x80", "", 4, 0},  // past U+10FFFF
        {"end\xe2\x82", "end", 2, 3},    // cut short
        {"\x80"
         "x\xbf",
         "x", 2, 0},  // lone continuation bytes
    };
    for (const Case &c : cases) {
        // drop_invalid_utf8 changes its argument in place, so it gets a copy; the row is const and
        // its text is still needed for the message.
        std::string text = c.text;
        const InvalidBytes invalid = drop_invalid_utf8(text);
        EXPECT_EQ(text, c.kept) << c.text;
        EXPECT_EQ(invalid.count, c.count) << c.text;
        EXPECT_EQ(invalid.first, c.first) << c.text;
    }
}

TEST(FoldText, BoundaryNeverSplitsACharacter) {
    const std::string text = "a\xc3\xa9\xe2\x82\xac";  // a, e-acute (2 bytes), euro sign (3)
    // Pairs of limit and expected boundary: the last character start or text end that is not past
    // the limit. Characters start at 0, 1 and 3 and the text ends at 6, so limit 5, inside the
    // euro sign, goes back to 3, and 99 is held to 6.
    const size_t boundaries[][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 3},
                                    {4, 3}, {5, 3}, {6, 6}, {99, 6}};
    for (const auto &[limit, boundary] : boundaries) {
        EXPECT_EQ(utf8_boundary(text, limit), boundary) << limit;
    }
}

TEST(StarDictArticle, KeepsTheTextOfReadableFields) {
    struct Case {
        std::string article;
        std::string types;
        std::string text;
    };
    // With types given, the fields carry no type letter and follow that order, so "tm" reads "kat"
    // and then "a small cat". With types empty, each field opens with its own letter. A capital
    // such as W is followed by a four-byte length, high byte first: \0\0\0\x03 skips "abc", and
    // the next field starts at "h".
    const Case cases[] = {
        {"a small cat", "m", "a small cat"},
        {"kat\0a small cat"s, "tm", "kat a small cat"},
        {"<b>cat</b>, a pet", "h", "cat, a pet"},
        {"ma pet\0W\0\0\0\x03"
         "abchone<br>two\0"s,
         "", "a pet one two"},
        {"W\0\0\0\x02"
         "ab"
         "mlast"s,
         "", "last"},
        {"W\0\0\0\x09"
         "ab"s,
         "", ""},                             // a binary field longer than the article
        {"mno end", "", "no end"},            // the last field may lack its NUL
        {"r img.png\0mtext\0"s, "", "text"},  // a resource list is not text
    };
    for (const Case &c : cases) {
        EXPECT_EQ(stardict_article_text(c.article, c.types), c.text) << c.article;
    }
}

TEST(StarDictArticle, StripsMarkupAndDecodesEntities) {
    // Blanks are not folded here: "</p><p>" leaves two spaces, while <k> leaves none. Numbers that
    // name no character, such as 0, a surrogate or 0x110000, become U+FFFD, but the eleven-digit
    // one stays as written, as do unknown names and names without a semicolon.
    const std::pair<std::string, std::string> cases[] = {
        {"<k>cat</k><dtrn>chat</dtrn>", "catchat"},
        {"one<br>two<br/>three</p><p>four", "one two three  four"},
        {"&lt;x&gt; &amp; &quot;y&quot; &apos;z&apos;", "<x> & \"y\" 'z'"},
        {"a &unknown; b &", "a &unknown; b &"},
        {"cut <b", "cut "},
        {"caf&#233; caf&#xE9; caf&#XE9; caf&eacute;",
         "caf\xc3\xa9 caf\xc3\xa9 caf\xc3\xa9 caf\xc3\xa9"},
        {"&OElig;uvre &euro;5 &ndash; &hellip;&#x1F600;",
         "\xc5\x92uvre \xe2\x82\xac"
         "5 \xe2\x80\x93 \xe2\x80\xa6\xf0\x9f\x98\x80"},
        {"a&nbsp;b&#160;c &#0; &#xD800; &#x110000; &#99999999999;",
         "a b c \xef\xbf\xbd \xef\xbf\xbd \xef\xbf\xbd &#99999999999;"},
        {"&#; &#x; &#12a; &Eacute &eacutex;", "&#; &#x; &#12a; &Eacute &eacutex;"},
        {"before<!-- a <b>comment</b> -->after<!-- unended", "beforeafter"},
        {"<script>if (a > b) x();</script>text<STYLE type=\"x\">p {}</Style>more", "textmore"},
        {"<script src=\"x.js\"/>kept", "kept"},
        {"<a title=\"a > b\" href='c>d'>link</a><BR>end", "link end"},
        {"<script>never closed", ""},
    };
    for (const auto &[markup, text] : cases) EXPECT_EQ(strip_markup(markup), text) << markup;
}
