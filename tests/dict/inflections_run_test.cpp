// Whole builds with inflection lines: which sources get them, the summary, the missing
// exception lists, and Debian's WordNet through quillpop's own lookup.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

#include "dict/command/commands.h"
#include "dict/inflections/inflection_rules.h"
#include "dict/inflections/inflection_sources.h"
#include "fixture_files.h"
#include "peers.h"

namespace {

using Lines = std::vector<std::string>;

// Three headwords give three lines when nothing is added, the number the counts below build on.
// hop stands beside hope because a lookup of hoped would otherwise reach hop, so hoped needs a
// line of its own.
const Articles lemmas = {
    {"go", "go\n    v 1: move\n"},
    {"hop", "hop\n    v 1: jump\n"},
    {"hope", "hope\n    v 1: expect\n"},
};
const std::string notice = "WordNet 3.0 Copyright 2006 by Princeton University.";

// An exception list folder of its own, so that the runs do not depend on wordnet-base.
std::string exception_folder(const TempDir &dir) {
    // All four lists are written, the empty ones too, since a list that cannot be opened makes the
    // build report it. Only verb.exc has an entry, so went is the one irregular form that these
    // runs know.
    write_file(dir.file("noun.exc"), "");
    write_file(dir.file("verb.exc"), "went go\n");
    write_file(dir.file("adj.exc"), "");
    write_file(dir.file("adv.exc"), "");
    // An environment assignment for run_tool, which points the build at this folder.
    return "WNSEARCHDIR=" + dir.path();
}

}  // namespace

TEST(InflectionSources, WordNetByItsIndexNameOrItsNotice) {
    TempDir dir;
    const Articles with_notice = {{"00-database-info", "00-database-info\n  " + notice + "\n"},
                                  {"go", "go\n  v 1: move\n"}};
    const Articles without = {{"00-database-info", "00-database-info\n  GCIDE\n"},
                              {"go", "go\n  v 1: move\n"}};
    // This source has no notice, so its index name alone must decide. gcide below has neither the
    // name nor the notice.
    EXPECT_TRUE(is_wordnet_source(write_dictd(dir, "wn", without, false)));
    EXPECT_TRUE(is_wordnet_source(write_dictd(dir, "wordnet", with_notice, true)));
    EXPECT_FALSE(is_wordnet_source(write_dictd(dir, "gcide", without, true)));
    // An index whose lines end with CR LF, which a build reads too.
    std::string crlf;
    // Only the index is rewritten, so the offsets it holds still fit the articles. A carriage
    // return left on a line would become part of its last field, the article's length.
    for (const char c : read_file(write_dictd(dir, "windows", with_notice, true))) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    write_file(dir.file("windows.index"), crlf);
    EXPECT_TRUE(is_wordnet_source(dir.file("windows.index")));
    // The name wn and the notice count only for a dictd index: a tab-separated text with both is
    // still not WordNet.
    write_file(dir.file("wn.txt"), "go\t" + notice + "\n");
    EXPECT_FALSE(is_wordnet_source(dir.file("wn.txt")));
    // The choice outranks the kind of source: none leaves out even wn, every_source takes in
    // gcide, and wordnet goes by the test above.
    EXPECT_FALSE(gets_inflections(dir.file("wn.index"), InflectionChoice::none));
    EXPECT_TRUE(gets_inflections(dir.file("gcide.index"), InflectionChoice::every_source));
    EXPECT_FALSE(gets_inflections(dir.file("gcide.index"), InflectionChoice::wordnet));
}

TEST(InflectionRun, WordNetGetsThemUnlessTurnedOffOthersWhenAsked) {
    TempDir dir;
    const std::string lists = exception_folder(dir);
    write_dictd(dir, "wn", lemmas, true);
    // The same articles under another name, so that a difference between the two outputs can come
    // only from how the source is recognised.
    write_dictd(dir, "eng-deu", lemmas, true);
    const std::string went = "went\t\u2192 go: v 1: move";
    const std::string hoped = "hoped\t\u2192 hope: v 1: expect";

    const ToolRun run = run_tool(dir, {"build", "wn.index", "-o", "out"}, {lists});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(has_line(dir.file("out"), went));
    EXPECT_TRUE(has_line(dir.file("out"), hoped));
    // Each line beyond the three lemmas' own must be an inflection line. With 10 lines in the
    // output, the summary has to say "10 lines (7 for inflected forms)". Counting from the file
    // keeps the test valid when the rules make more or fewer forms.
    const int64_t lines = static_cast<int64_t>(read_lines(dir.file("out")).size());
    EXPECT_NE(run.err.find(std::to_string(lines) + " lines (" + std::to_string(lines - 3) +
                           " for inflected forms)"),
              std::string::npos)
        << run.err;
    // The output holds the arrow in UTF-8, so the check runs in a UTF-8 locale.
    EXPECT_EQ(run_tool(dir, {"check", "out"}, {"LC_ALL=C.UTF-8"}).status, 0);

    ASSERT_EQ(run_tool(dir, {"build", "wn.index", "--no-inflections", "-o", "off"}, {lists}).status,
              0);
    EXPECT_EQ(read_lines(dir.file("off")).size(), 3u);
    // Without an option, a source that is not WordNet keeps just its three lines, and the summary
    // does not mention inflected forms at all.
    const ToolRun other = run_tool(dir, {"build", "eng-deu.index", "-o", "other"}, {lists});
    EXPECT_EQ(read_lines(dir.file("other")).size(), 3u);
    EXPECT_EQ(other.err.find("inflected"), std::string::npos);
    ASSERT_EQ(
        run_tool(dir, {"build", "--inflections", "eng-deu.index", "-o", "asked"}, {lists}).status,
        0);
    EXPECT_TRUE(has_line(dir.file("asked"), went));
    // The selection has a capital and a comma, as one made in running text may. The expected text
    // has a space where the line has its tab, and one more at its end.
    EXPECT_EQ(first_shown(dir.file("asked"), "Went,"), "went \u2192 go: v 1: move ");
    // Only the commands that build take the options.
    const ToolRun misuse = run_tool(dir, {"check", "--no-inflections", "out"});
    EXPECT_EQ(misuse.status, 2);
    EXPECT_TRUE(misuse.err.starts_with("quillpop-dict: unknown option --no-inflections\n"));
}

TEST(InflectionRun, WithoutTheExceptionListsSaysSoOnceAndAddsTheRegularForms) {
    TempDir dir;
    write_dictd(dir, "wn", lemmas, false);
    const ToolRun run =
        run_tool(dir, {"build", "wn.index", "-o", "out"}, {"WNSEARCHDIR=" + dir.file("none")});
    // Missing lists are reported but do not make the build fail.
    EXPECT_EQ(run.status, 0);
    // The expected text runs from the message about noun.exc straight into the summary, so a
    // second message, such as one for verb.exc, would fail here.
    EXPECT_TRUE(run.err.starts_with("quillpop-dict: " + dir.file("none") +
                                    "/noun.exc: No such file or directory; only regular "
                                    "inflections are added (install wordnet-base for the "
                                    "irregular ones)\nquillpop-dict: out: 1 source"))
        << run.err;
    // went can come only from verb.exc, while hoped follows from the rules for regular forms.
    EXPECT_FALSE(has_line(dir.file("out"), "went\t\u2192 go: v 1: move"));
    EXPECT_TRUE(has_line(dir.file("out"), "hoped\t\u2192 hope: v 1: expect"));
}

// The words that WordNet's articles missed most often before: irregular forms, a final e, -men
// plurals and contractions.
TEST(InflectionRun, DebianWordNetShowsTheLemmaFirstAndPassesTheCheck) {
    REQUIRE_FILE(default_install_source, default_install_package);
    REQUIRE_FILE("/usr/share/wordnet/verb.exc", "wordnet-base");
    TempDir dir;
    // No WNSEARCHDIR is passed, so the lists come from where the build looks by default; hence
    // verb.exc is required above.
    const ToolRun run = run_tool(dir, {"build", default_install_source, "-o", "wn"});
    ASSERT_EQ(run.status, 0) << run.err;
    const ToolRun check = run_tool(dir, {"check", "wn"}, {"LC_ALL=C.UTF-8"});
    EXPECT_EQ(check.status, 0);
    EXPECT_TRUE(check.out.ends_with(", sound\n")) << check.out;
    // Each text is only the start of what is shown, as the articles go on. run is the
    // counter-example: it is a headword itself, so its own article comes without an arrow.
    const std::pair<const char *, const char *> cases[] = {
        {"went", "went \u2192 go: v 1: change location"},
        {"Having", "having \u2192 have: v 1: have or possess"},
        {"women.", "women \u2192 woman: n 1: an adult female person"},
        {"don't", "don't \u2192 do: v 1: engage in"},
        {"is", "is \u2192 be: v 1: have the quality of being"},
        {"easier", "easier \u2192 easy: adj 1: posing no difficulty"},
        {"occurred", "occurred \u2192 occur: v 1: come to pass"},
        {"run", "run n 1: a score in baseball"},
    };
    for (const auto &[selection, shown] : cases) {
        EXPECT_TRUE(first_shown(dir.file("wn"), selection).starts_with(shown)) << selection;
    }
}

namespace {

// Every headword with lines of its own shows one of them first: no inflection line sorts
// before them, whatever the codeset.
std::string first_inflection_before_own(const std::string &path, const std::string &mark) {
    std::string headword;
    bool inflection_first = false;
    // Relies on the file being sorted, so that the lines of one headword are neighbours. The first
    // line of each group sets inflection_first, and a later line without the mark then proves the
    // order wrong. "found → find" before "found adj 1" returns found; the reverse order passes,
    // and so does a group of inflection lines alone.
    for (const std::string &line : read_lines(path)) {
        const size_t tab = line.find('\t');
        // The mark counts only right after the tab, not further on in an article.
        const bool inflection = line.compare(tab + 1, mark.size(), mark) == 0;
        if (line.compare(0, tab, headword) == 0 && tab == headword.size()) {
            if (inflection_first && !inflection) return headword;
            continue;
        }
        headword = line.substr(0, tab);
        inflection_first = inflection;
    }
    return {};
}

}  // namespace

TEST(InflectionRun, DebianWordNetShowsOwnLinesFirstAndTheRightArticleInEachCodeset) {
    REQUIRE_FILE(default_install_source, default_install_package);
    REQUIRE_FILE("/usr/share/wordnet/verb.exc", "wordnet-base");
    struct CodesetCase {
        const char *codeset;
        const char *locale;  // the lookup's, as quillpop runs in it
        std::string mark;
        std::vector<std::pair<std::string, std::string>> shown;  // selection, shown first
    };
    // These texts hold no mark, so they serve both codesets. number and after look like
    // comparatives of numb and aft, and might is also the past of may, yet their own articles must
    // come first.
    const std::vector<std::pair<std::string, std::string>> common = {
        {"number", "number n 1: the property"},
        {"after", "after adv 1: happening at a time"},
        {"might", "might n 1: physical strength"},
        {"settings", "setting n 1: the context"},
        {"I'd", "i'd "},
        {"he'd", "he'd "},
        {"won't", "won't "},
        {"Python's", "python's "},
    };
    std::vector<std::pair<std::string, std::string>> utf8 = common;
    // The lookup reads \u2019 as ' in a UTF-8 locale: no line is spelt with it.
    utf8.insert(utf8.end(), {{"can\u2019t", "can't \u2192 can: v 1:"},
                             {"Python\u2019s", "python's \u2192 python: n 1:"},
                             {"user\u2019s", "user's \u2192 user: n 1:"}});
    const CodesetCase cases[] = {{"UTF-8", "C.UTF-8", "\u2192", utf8},
                                 {"ISO-8859-1", "en_US.ISO-8859-1", "~", common}};
    // A copy, because the went case depends on the mark and is appended for each codeset.
    for (CodesetCase c : cases) {
        c.shown.emplace_back("went", "went " + c.mark + " go: v 1: change location");
        TempDir dir;
        const ToolRun run =
            run_tool(dir, {"build", "--codeset", c.codeset, default_install_source, "-o", "wn"});
        ASSERT_EQ(run.status, 0) << run.err;
        // The lookup runs in this process and reads the file in the locale's codeset, so the
        // locale must match the build before the first first_shown.
        ASSERT_NE(std::setlocale(LC_CTYPE, c.locale), nullptr) << c.locale << " is not installed";
        EXPECT_EQ(first_inflection_before_own(dir.file("wn"), c.mark), "") << c.codeset;
        for (const std::string &line : read_lines(dir.file("wn"))) {
            // Only the headword is searched; an article's text may contain the curly apostrophe.
            ASSERT_EQ(line.substr(0, line.find('\t')).find("\u2019"), std::string::npos) << line;
        }
        // No contraction shows another's line by a shared prefix (I'd once showed I'm): each
        // shows its own, or nothing where WordNet lacks its verb (would, shall).
        for (size_t i = 0; i < contraction_count; ++i) {
            const std::string form = contractions[i].form;
            const std::string shown = first_shown(dir.file("wn"), form);
            // The space after the form asks for the whole headword, not a longer one that begins
            // with it.
            EXPECT_TRUE(shown.empty() || shown.starts_with(form + ' ')) << form << ": " << shown;
        }
        for (const auto &[selection, shown] : c.shown) {
            EXPECT_TRUE(first_shown(dir.file("wn"), selection).starts_with(shown))
                << c.codeset << ": " << selection << " shows "
                << first_shown(dir.file("wn"), selection);
        }
    }
    // The locale belongs to the whole process, so later tests get back the one that a program
    // starts in.
    std::setlocale(LC_CTYPE, "C");
}
