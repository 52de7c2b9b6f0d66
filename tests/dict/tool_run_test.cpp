// Whole runs of the built quillpop-dict: build, check, misuse, and the Debian dictionaries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "dict/command/commands.h"
#include "fixture_files.h"
#include "lookup/dictionary.h"
#include "lookup/query_form.h"
#include "peers.h"

namespace {

using Lines = std::vector<std::string>;

constexpr char gcide_index[] = "/usr/share/dictd/gcide.index";

// False for an empty list, so expecting false proves something only next to a check that the list
// has lines.
bool starts_any(const Lines &lines, const std::string &prefix) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string &line) { return line.starts_with(prefix); });
}

// What quillpop would show for the selection: the lines that its lookup returns.
Lines looked_up(const std::string &dictionary, const std::string &selection) {
    QueryForm *first = query_form_from(selection.data(), static_cast<int32_t>(selection.size()));
    Lines lines;
    // The results form a linked list, and a word that is not found gives an empty vector, since
    // the loop then ends at once.
    ResultEntry *results = lookup_word(dictionary.c_str(), first).results;
    for (const ResultEntry *entry = results; entry != nullptr; entry = entry->next) {
        // Copies length bytes into a string of its own, so the returned lines outlive the freeing
        // of the results below.
        lines.emplace_back(entry->text, entry->length);
    }
    // The program keeps its forms and results until it ends; the test frees them.
    result_list_free(results);
    query_form_chain_free(first);
    return lines;
}

// Builds an installed dictionary into the folder under name; the result passes the check.
void build_installed(const TempDir &dir, const std::string &source, const std::string &name) {
    const ToolRun run = run_tool(dir, {"build", source, "-o", name});
    // A failed ASSERT returns from this function only. Callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well, rather than read a dictionary that was not built.
    ASSERT_EQ(run.status, 0) << run.err;
    // Without --codeset the check takes the codeset of the locale, so the locale is set to a UTF-8
    // one here.
    EXPECT_EQ(run_tool(dir, {"check", name}, {"LC_ALL=C.UTF-8"}).status, 0);
}

}  // namespace

TEST(ToolRun, BuildsOneDictionaryFromEveryKindOfSource) {
    TempDir dir;
    // The headword "Run" is written in small letters, and the article's first line, which only
    // repeats it, does not reach the output.
    write_dictd(dir, "wn", {{"Run", "run\n  v 1: move fast\n"}}, true);
    write_stardict(dir, "sd", {{"cat", "a pet"}}, {"m", 32, false});
    write_file(dir.file("mine.txt"), "zebra\tstriped\ncat\ta pet\n");
    const ToolRun run =
        run_tool(dir, {"build", "--no-inflections", "wn.index", "sd.ifo", "mine.txt", "-o", "out"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Lines come out sorted by headword, whatever the order of the sources. "cat" has the same
    // article in sd and mine.txt and gets one line, so 4 entries make 3 lines.
    EXPECT_EQ(read_file(dir.file("out")), "cat\ta pet\nrun\tv 1: move fast\nzebra\tstriped\n");
    // The byte count is taken from the file itself, so the report is held to what was really
    // written.
    EXPECT_EQ(run.err, "quillpop-dict: out: 3 sources, 4 entries, 3 lines, 0 cut, " +
                           std::to_string(read_file(dir.file("out")).size()) + " bytes\n");
    const ToolRun check = run_tool(dir, {"check", "out"}, {"LC_ALL=C"});
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out, "out: 3 lines, sound\n");
}

TEST(ToolRun, WritesTheCodesetAndReportsWhatItReplaces) {
    TempDir dir;
    write_file(dir.file("mine.txt"), "caf\xc3\xa9\tcoffee \xe2\x98\x95 house\n");
    const ToolRun run =
        run_tool(dir, {"build", "--codeset", "ISO-8859-1", "mine.txt", "-o", "out"});
    EXPECT_EQ(run.status, 0);
    // \xe9 is the single ISO-8859-1 byte for e-acute. The cup, U+2615, has no place in that
    // codeset and becomes "?", which is reported but does not fail the build.
    EXPECT_EQ(read_file(dir.file("out")), "caf\xe9\tcoffee ? house\n");
    EXPECT_NE(run.err.find("mine.txt: line 1: 1 character of the article of \"caf\xc3\xa9\" not "
                           "in ISO-8859-1, written as ?"),
              std::string::npos);
    EXPECT_NE(run.err.find(", 1 character not in ISO-8859-1 written as ?\n"), std::string::npos);
    EXPECT_EQ(run_tool(dir, {"check", "--codeset=ISO-8859-1", "out"}).status, 0);
    // Read as UTF-8, \xe9 opens a three-byte character, but a tab follows. It is the fourth byte
    // of the line, counted from 1.
    EXPECT_EQ(run_tool(dir, {"check", "--codeset", "UTF-8", "out"}).out,
              "out: line 1: byte 4 is not valid in UTF-8\nout: 1 line, 1 problem\n");
}

TEST(ToolRun, RefusesACodesetTheLookupCannotReadOrThatIsUnknown) {
    TempDir dir;
    write_file(dir.file("mine.txt"), "cat\ta pet\n");
    // The UTF-16, UTF-32 and UCS-2 codesets write a tab or an ASCII letter in more than one byte,
    // and IBM037 is an EBCDIC codeset with other values for the letters.
    for (const char *codeset : {"UTF-16", "UTF-32", "UCS-2", "UTF-16LE", "IBM037"}) {
        for (const char *command : {"build", "check"}) {
            const std::vector<std::string> arguments =
                std::string(command) == "build"
                    ? std::vector<std::string>{"build",    "--codeset", codeset,
                                               "mine.txt", "-o",        "out"}
                    : std::vector<std::string>{"check", "--codeset", codeset, "mine.txt"};
            // mine.txt would also pass as a sound dictionary, so the codeset is the only reason
            // for either command to fail.
            const ToolRun run = run_tool(dir, arguments);
            EXPECT_EQ(run.status, 1) << codeset << command;
            EXPECT_EQ(run.err, "quillpop-dict: codeset " + std::string(codeset) +
                                   " writes tab, newline or the ASCII letters otherwise than "
                                   "ASCII; the lookup cannot read it\n")
                << command;
        }
    }
    const ToolRun unknown =
        run_tool(dir, {"build", "--codeset", "NONSENSE", "mine.txt", "-o", "out"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.err, "quillpop-dict: unknown codeset NONSENSE\n");
    // Looks at the folder after all the refused builds together: none of them may leave an output
    // or a temporary file.
    EXPECT_EQ(dir.names(), std::vector<std::string>{"mine.txt"});
}

TEST(ToolRun, LeavesOutHeadwordsTheCodesetCannotHoldAndReportsThem) {
    TempDir dir;
    write_file(dir.file("mine.txt"),
               "nave\tof a church\nS\xc5\x93ur\tsister\n\xe2\x98\x95\tcoffee\nsur\ton\n");
    const ToolRun run =
        run_tool(dir, {"build", "--codeset", "ASCII", "mine.txt", "-o", "out"}, {"LC_ALL=C"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The oe ligature has an ASCII spelling, so its headword becomes "soeur" and is sorted by
    // that, between "nave" and "sur". The cup has none, and unlike a character of an article it is
    // not replaced by "?": the whole entry goes.
    EXPECT_EQ(read_file(dir.file("out")), "nave\tof a church\nsoeur\tsister\nsur\ton\n");
    // The entry left out still counts among the 4 entries. The lines take 17, 13 and 7 bytes with
    // their newlines, 37 in all.
    EXPECT_EQ(
        run.err,
        "quillpop-dict: mine.txt: line 3: headword \"\xe2\x98\x95\" cannot be written in ASCII; "
        "entry left out\nquillpop-dict: out: 1 source, 4 entries, 3 lines, 0 cut, 37 bytes, "
        "1 entry left out\n");
}

TEST(ToolRun, TransliteratesAsTheLocaleDoes) {
    struct LocaleCase {
        const char *locale;
        std::string out;
        std::string err;
    };
    // The same source and codeset give different dictionaries: i-diaeresis turns into "i" under
    // C.UTF-8 but has no replacement under C, which costs the entry. Both lines are 17 bytes long,
    // hence 34 or 17 in the report.
    const LocaleCase cases[] = {
        {"LC_ALL=C.UTF-8", "naive\tunaffected\nnave\tof a church\n",
         "quillpop-dict: out: 1 source, 2 entries, 2 lines, 0 cut, 34 bytes\n"},
        {"LC_ALL=C", "nave\tof a church\n",
         "quillpop-dict: mine.txt: line 1: headword \"na\xc3\xafve\" cannot be written in ASCII; "
         "entry left out\nquillpop-dict: out: 1 source, 2 entries, 1 line, 0 cut, 17 bytes, "
         "1 entry left out\n"},
    };
    for (const LocaleCase &c : cases) {
        // A new folder for each locale, so that the output of the first run cannot stand in for
        // that of the second.
        TempDir dir;
        write_file(dir.file("mine.txt"), "na\xc3\xafve\tunaffected\nnave\tof a church\n");
        const ToolRun run =
            run_tool(dir, {"build", "--codeset", "ASCII", "mine.txt", "-o", "out"}, {c.locale});
        EXPECT_EQ(run.err, c.err) << c.locale;
        EXPECT_EQ(read_file(dir.file("out")), c.out) << c.locale;
    }
}

TEST(ToolRun, ABadSourceLeavesNoFileBehind) {
    TempDir dir;
    write_file(dir.file("good.txt"), "cat\ta pet\n");
    // The fault is on the second line of the second source, so the build fails after it has
    // already read good entries.
    write_file(dir.file("bad.txt"), "dog\ta barker\nhorse neighs\n");
    const ToolRun run = run_tool(dir, {"build", "good.txt", "bad.txt", "-o", "out"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quillpop-dict: bad.txt: line 2: no tab between headword and definition\n");
    Lines names = dir.names();
    // Sorted so that the comparison does not depend on the order in which the folder lists its
    // names.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Lines{"bad.txt", "good.txt"}));

    // An earlier dictionary of that name stays as it was.
    write_file(dir.file("out"), "old\tline\n");
    EXPECT_EQ(run_tool(dir, {"build", "bad.txt", "-o", "out"}).status, 1);
    EXPECT_EQ(read_file(dir.file("out")), "old\tline\n");
    // The two sources and the old dictionary: a third run that failed has added no temporary file.
    EXPECT_EQ(dir.names().size(), 3u);
}

TEST(ToolRun, AnUnwritableOutputIsReportedAndLeavesNothing) {
    TempDir dir;
    write_file(dir.file("good.txt"), "cat\ta pet\n");
    const ToolRun run = run_tool(dir, {"build", "good.txt", "-o", "missing/out"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quillpop-dict: cannot write missing/out: No such file or directory\n");
}

TEST(ToolRun, CheckReportsEveryProblemAndFails) {
    TempDir dir;
    // One fault to a line, to show that the check goes on after each: "cat" after "dog", a line
    // without a tab, and \xff as byte 6 after "pig", the tab and "c".
    write_file(dir.file("dictionary"), "dog\ta\ncat\tb\nno tab here\npig\tc\xff\n");
    const ToolRun run = run_tool(dir, {"check", "dictionary"}, {"LC_ALL=C.UTF-8"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "dictionary: line 2: sorts before line 1; the lookup misses words after it\n"
              "dictionary: line 3: no tab after the headword\n"
              "dictionary: line 4: byte 6 is not valid in UTF-8\n"
              "dictionary: 4 lines, 3 problems\n");
    // The C locale's codeset is ASCII.
    write_file(dir.file("dictionary"), "caf\xc3\xa9\tx\n");
    // The same file fails under one locale and passes under the other, so the verdict comes from
    // the locale's codeset and not from the bytes alone.
    EXPECT_EQ(run_tool(dir, {"check", "dictionary"}, {"LC_ALL=C"}).status, 1);
    EXPECT_EQ(run_tool(dir, {"check", "dictionary"}, {"LC_ALL=C.UTF-8"}).status, 0);
    EXPECT_EQ(run_tool(dir, {"check", "absent"}).err,
              "quillpop-dict: absent: No such file or directory\n");
    // A read error is an error, never the end of the file.
    std::filesystem::create_directory(dir.file("folder"));
    const ToolRun folder = run_tool(dir, {"check", "folder"});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.err, "quillpop-dict: folder: line 1: Is a directory\n");
    EXPECT_EQ(folder.out, "");
    // Nor is a line too long to be read.
    write_file(dir.file("huge"), "a\tb\nw\t" + std::string((64 << 20) + 1, 'x') + "\n");
    const ToolRun huge = run_tool(dir, {"check", "huge"});
    EXPECT_EQ(huge.status, 1);
    EXPECT_EQ(huge.err, "quillpop-dict: huge: line 2: longer than 67108864 bytes\n");
    EXPECT_EQ(huge.out, "");
}

TEST(ToolRun, MisuseGetsTheUsageAndStatusTwo) {
    TempDir dir;
    // Status 2 sets a wrong command line apart from a run that failed, which gives 1. For
    // --max-output the cases are an unknown unit, a unit without a number, a number too large for
    // 64 bits, and the option given to check, which does not take it.
    const std::vector<std::vector<std::string>> misuses = {
        {},
        {"frobnicate"},
        {"build", "x.txt"},
        {"build", "-o", "out"},
        {"check"},
        {"check", "a", "b"},
        {"build", "x.txt", "-o"},
        {"install", "-o", "out"},
        {"build", "x.txt", "-o", "out", "--max-output", "4X"},
        {"build", "x.txt", "-o", "out", "--max-output", "G"},
        {"build", "x.txt", "-o", "out", "--max-output", "99999999999999999999"},
        {"check", "--max-output", "4G", "x.txt"},
    };
    for (const auto &arguments : misuses) {
        const ToolRun run = run_tool(dir, arguments);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(arguments);
        EXPECT_NE(run.err.find("Usage: quillpop-dict build"), std::string::npos);
    }
    EXPECT_EQ(run_tool(dir, {"--help"}).status, 0);
    // Several misuses name an output, "out"; none of them may have created it.
    EXPECT_TRUE(dir.names().empty());
}

TEST(ToolRun, BuildsWordNetFromTheInstalledPackage) {
    REQUIRE_FILE(default_install_source, default_install_package);
    TempDir dir;
    ASSERT_NO_FATAL_FAILURE(build_installed(dir, default_install_source, "wn"));
    const Lines lines = read_lines(dir.file("wn"));
    EXPECT_TRUE(starts_any(lines, "run\tn 1: a score in baseball"));
    // dictd keeps facts about the database itself under headwords that begin with 00-database;
    // they are no words and must not become lines. The check above has shown that the list is not
    // empty.
    EXPECT_FALSE(starts_any(lines, "00-database"));
    // The lookup shows the tab after the headword as a space.
    EXPECT_TRUE(starts_any(looked_up(dir.file("wn"), "running,"), "running adj 1: (of fluids)"));
    // Both selections must lead to the one line of "run", so the capital and the plural ending
    // make no difference.
    for (const char *selection : {"run", "Runs"}) {
        const Lines run_lines = looked_up(dir.file("wn"), selection);
        // ASSERT, since front() on an empty vector is undefined.
        ASSERT_EQ(run_lines.size(), 1u) << selection;
        EXPECT_TRUE(run_lines.front().starts_with("run n 1: a score in baseball")) << selection;
    }
}

TEST(ToolRun, BuildsGcideFromTheInstalledPackage) {
    REQUIRE_FILE(gcide_index, "dict-gcide");
    TempDir dir;
    ASSERT_NO_FATAL_FAILURE(build_installed(dir, gcide_index, "gcide"));
    const Lines abandon = looked_up(dir.file("gcide"), "Abandon");
    EXPECT_EQ(abandon.size(), 3u);
    // The headword is in small letters and the article after it keeps its own capital, hence the
    // word twice.
    for (const std::string &line : abandon) EXPECT_TRUE(line.starts_with("abandon Abandon \\"));
    EXPECT_EQ(looked_up(dir.file("gcide"), "study").size(), 3u);
    // GCIDE lists the plural as a headword of its own, with the article of the noun.
    const Lines studies = looked_up(dir.file("gcide"), "Studies");
    ASSERT_EQ(studies.size(), 1u);
    EXPECT_TRUE(studies.front().starts_with("studies Study \\Stud\u00b4y\\, n.; pl. Studies."));
    // GCIDE's notation is decoded: the headwords it spells with accents, and no bracket code
    // of a letter left in any line.
    EXPECT_TRUE(
        looked_up(dir.file("gcide"), "caf\u00e9")
            .front()
            .starts_with("caf\u00e9 Caf\u00e9 \\Ca`f\u00e9\u00b4\\ (k\u0103\u00b7f\u0101\u00b4"));
    // The line is found under the accented spelling although its article opens with the plain
    // "naive".
    EXPECT_TRUE(looked_up(dir.file("gcide"), "na\u00efve").front().starts_with("na\u00efve naive"));
    // The first half matches a mark before one or two letters, as in ['e]; the second matches
    // letters before ^ or :, as in [a^]. Brackets around ordinary words do not match. In the first
    // class ^ is not at the start and - is at the end, so both stand for themselves.
    const std::regex letter_code(R"(\[[=^.'`"~,*-][A-Za-z]{1,2}\]|\[[A-Za-z]{1,2}[\^:]\])");
    for (const std::string &line : read_lines(dir.file("gcide"))) {
        // ASSERT stops at the first line with a code left, where EXPECT could print a failure for
        // thousands of lines.
        ASSERT_FALSE(std::regex_search(line, letter_code)) << line;
    }
}
