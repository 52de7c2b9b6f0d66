// Lines made from entries: folded, lower-cased, converted, cut to the line limit, sorted, unique.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dict/common/text_fold.h"
#include "dict/output/line_runs.h"
#include "dict/output/line_set.h"
#include "files.h"
#include "set_lines.h"

namespace {

const EntryPlace place{"test.txt", "line", 7};

// Sorting has to precede the comparison, because it both orders the lines and drops repeated ones.
std::vector<std::string> lines_of(const std::vector<std::pair<std::string, std::string>> &entries,
                                  Conversion *conversion = nullptr) {
    LineSet set;
    set.conversion = conversion;
    for (const auto &[headword, definition] : entries) {
        add_entry(set, place, headword, definition, Braces::kept);
    }
    sort_lines(set);
    return lines_of_set(set);
}

// Returns the set unsorted, so that a test can read its counters as well as its line. It holds the
// caller's conversion by pointer.
LineSet one_entry(const std::string &headword, const std::string &definition,
                  Conversion *conversion = nullptr) {
    LineSet set;
    set.conversion = conversion;
    add_entry(set, place, headword, definition, Braces::kept);
    return set;
}

}  // namespace

TEST(LineSet, FoldsAndLowersEachEntry) {
    EXPECT_EQ(lines_of({{" Abandon ", "To give\n   up;\tto  forsake. "}}),
              std::vector<std::string>{"abandon\tTo give up; to forsake."});
    // The tab inside the headword becomes a space, so the first tab of a line still marks where
    // the definition starts.
    EXPECT_EQ(lines_of({{"ICE\tCream", "x"}}), std::vector<std::string>{"ice cream\tx"});
    LineSet set;
    add_entry(set, place, "run", "{run}, {tally}", Braces::dropped);
    EXPECT_EQ(lines_of_set(set), std::vector<std::string>{"run\trun, tally"});
}

// Ten entries give seven lines: lower-casing makes three of them "cat\ta pet" and two
// "zebra\tstriped", while "A pet" differs by case and stays. A tab (0x09) sorts before "-" (0x2d),
// and 0xc3 after "z" (0x7a); as a signed char it would be negative and come first.
TEST(LineSet, SortsInUnsignedByteOrderAndKeepsEachLineOnce) {
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"cats", "plural"},
        {"zebra", "striped"},
        {"Cat", "a pet"},
        {"cat", "a pet"},
        {"\xc3\xa9lan", "verve"},
        {"cat", "A pet"},
        {"cat-o'-nine-tails", "a whip"},
        {"cat", "a pet"},
        {"Zebra", "striped"},
        {"cat", ""},
    };
    const std::vector<std::string> sorted = {
        "cat\t",        "cat\tA pet",     "cat\ta pet",         "cat-o'-nine-tails\ta whip",
        "cats\tplural", "zebra\tstriped", "\xc3\xa9lan\tverve",
    };
    EXPECT_EQ(lines_of(entries), sorted);
}

// With 8188 letters the line is 2 + 8188 = 8190 bytes and just fits; one more and it is cut. In
// the euro case 8186 bytes precede the first sign. The mark takes 3 bytes, so text may reach 8187,
// inside that sign; both signs go and 8186 + 3 = 8189 remain.
TEST(LineSet, CutsLongLinesAtACharacterBoundaryWithAMark) {
    struct Case {
        std::string definition;
        size_t length;  // of the line, newline not counted
        bool cut;
    };
    // "w", a tab and the definition; the line limit is 8191 bytes with the newline.
    const Case cases[] = {
        {std::string(8188, 'x'), 8190, false},
        {std::string(8189, 'x'), 8190, true},
        {std::string(20000, 'x'), 8190, true},
        {"x" + std::string(9000, ' ') + "y", 5, false},                     // folding comes first
        {std::string(8184, 'x') + "\xe2\x82\xac\xe2\x82\xac", 8189, true},  // euro signs
    };
    for (const Case &c : cases) {
        const LineSet set = one_entry("w", c.definition);
        ASSERT_EQ(set.lines.size(), 1u);
        const std::string_view line = set.lines.front();
        EXPECT_EQ(line.size(), c.length) << c.definition.size();
        EXPECT_EQ(set.cut, c.cut ? 1 : 0) << c.definition.size();
        EXPECT_EQ(line.ends_with(cut_mark), c.cut) << c.definition.size();
        std::string copy(line);
        // A cut inside a character would leave stray bytes to drop here, so 0 shows that it fell
        // between characters.
        EXPECT_EQ(drop_invalid_utf8(copy).count, 0);
    }
}

// The cup sign becomes "?", which is warned about and counted; the oe ligature is written "oe" and
// is not counted.
TEST(LineSet, ConvertsToTheCodesetTransliteratingWhatItCannotHold) {
    Conversion latin1;
    ASSERT_TRUE(open_output_conversion(latin1, "ISO-8859-1"));
    testing::internal::CaptureStderr();
    const LineSet set =
        one_entry("Caf\xc3\xa9", "a \xe2\x98\x95 \xc5\x93uf \xc3\xa0 la carte", &latin1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "quillpop-dict: test.txt: line 7: 1 character of the article of \"Caf\xc3\xa9\" not "
              "in ISO-8859-1, written as ?\n");
    EXPECT_EQ(lines_of_set(set), std::vector<std::string>{"caf\xe9\ta ? oeuf \xe0 la carte"});
    EXPECT_EQ(set.replaced_characters, 1);

    // Cut in the codeset's own bytes: each e-acute takes one byte in ISO-8859-1, two in UTF-8.
    std::string long_text;
    // These are 18000 bytes in UTF-8 but 9000 once converted. The cut line is 2 + 8185 + 3 = 8190
    // bytes; cutting before converting would leave about half the letters.
    for (int i = 0; i < 9000; ++i) long_text += "\xc3\xa9";
    const LineSet cut = one_entry("w", long_text, &latin1);
    EXPECT_EQ(cut.lines.front(), "w\t" + std::string(8185, '\xe9') + cut_mark);
    close_conversion(latin1);
}

// Where an article would get "?", a headword makes the whole entry drop out. Transliteration is
// still accepted, so the oe ligature gives "soeur", and the no-break and em spaces around "nave"
// are trimmed.
TEST(LineSet, LeavesOutAnEntryWhoseHeadwordTheCodesetCannotHold) {
    Conversion ascii;
    ASSERT_TRUE(open_output_conversion(ascii, "ASCII"));
    testing::internal::CaptureStderr();
    LineSet set;
    set.conversion = &ascii;
    for (const char *headword :
         {"S\xc5\x93ur", "\xe2\x98\x95", "sur", "\xc2\xa0nave\xe2\x80\x83"}) {
        add_entry(set, place, headword, "x", Braces::kept);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "quillpop-dict: test.txt: line 7: headword \"\xe2\x98\x95\" cannot be written in "
              "ASCII; entry left out\n");
    sort_lines(set);
    EXPECT_EQ(lines_of_set(set), (std::vector<std::string>{"nave\tx", "soeur\tx", "sur\tx"}));
    EXPECT_EQ(set.left_out, 1);
    close_conversion(ascii);
}

// The bad byte follows the 6 bytes of "market", so it is reported at 100 + 6 = 106. The entry with
// the empty headword counts among the two entries although it yields no line.
TEST(LineSet, ReportsWhatItLeavesOut) {
    testing::internal::CaptureStderr();
    LineSet set;
    add_entry(set, place, " \t", "no headword", Braces::kept);
    add_entry(set, {"data.dict", "offset", 100}, "ok", "market\x92s", Braces::kept);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "quillpop-dict: test.txt: line 7: empty headword left out\n"
              "quillpop-dict: data.dict: offset 106: 1 byte not UTF-8, left out\n");
    EXPECT_EQ(lines_of_set(set), std::vector<std::string>{"ok\tmarkets"});
    EXPECT_EQ(set.entries, 2);
    EXPECT_EQ(set.invalid_bytes, 1);
}

// The one extra line is the notice that further warnings are only counted; the count itself goes
// on to 30.
TEST(LineSet, ShowsOnlyTheFirstWarningsOfAKind) {
    testing::internal::CaptureStderr();
    LineSet set;
    for (int i = 0; i < 30; ++i) add_entry(set, place, "", "x", Braces::kept);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), max_warnings_shown + 1);
    EXPECT_NE(err.find("only counted"), std::string::npos);
    EXPECT_EQ(set.warnings.counts[static_cast<int>(Warning::empty_headword)], 30);
}

// Lines sorted out to runs come back merged, each once, in byte order with those still in
// memory, however many runs there are; the runs have no name in their folder.
TEST(LineRuns, MergeGivesEachLineOnceInByteOrder) {
    struct Case {
        const char *what;
        int runs;
    };
    // Forty runs exceed the 32 files allowed below, so in that case some runs have to be joined
    // before the final merge.
    const Case cases[] = {{"no run", 0}, {"three runs", 3}, {"more runs than stay open", 40}};
    for (const Case &c : cases) {
        TempDir dir;
        LineRuns runs;
        runs.folder = open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
        std::vector<std::string> all;
        // The pass after the last run keeps its lines in memory and does the merge.
        for (int run = 0; run <= c.runs; ++run) {
            std::vector<std::string> texts;
            texts.reserve(50);
            // 7 and 60 share no factor, so the 50 numbers of a run differ. The shift by run * 3
            // brings words back with the other ending: "w0" has \xe9 in run 0 (i = 0) and "z" in
            // run 3 (i = 33, 231 + 9 = 240).
            for (int i = 0; i < 50; ++i) {
                // Runs share lines, and "a\t\xe9" must sort after "a\tz".
                texts.push_back("w" + std::to_string((i * 7 + run * 3) % 60) + "\t" +
                                (i % 2 == 0 ? "\xe9" : "z"));
            }
            // The views point into texts, which lasts for one pass, so they are made once it is
            // full and all takes copies.
            std::vector<std::string_view> lines(texts.begin(), texts.end());
            all.insert(all.end(), texts.begin(), texts.end());
            if (run < c.runs) {
                ASSERT_TRUE(write_run(runs, lines)) << c.what;
                EXPECT_TRUE(lines.empty()) << c.what;
                continue;
            }
            // write_run gets its lines unsorted, but merge_lines gets them sorted. string_view
            // compares bytes as unsigned, the order expected of the merge.
            std::sort(lines.begin(), lines.end());
            std::vector<std::string> merged;
            const LineSink keep = [](void *to, std::string_view line) {
                static_cast<std::vector<std::string> *>(to)->emplace_back(line);
                return true;
            };
            ASSERT_TRUE(merge_lines(runs, lines, keep, &merged)) << c.what;
            std::sort(all.begin(), all.end());
            all.erase(std::unique(all.begin(), all.end()), all.end());
            EXPECT_EQ(merged, all) << c.what;
        }
        EXPECT_LE(runs.files.size(), 32u) << c.what;
        // Checked before close_runs, so the files must be nameless even while in use.
        EXPECT_TRUE(dir.names().empty()) << c.what;
        close_runs(runs);
        close(runs.folder);
    }
}
