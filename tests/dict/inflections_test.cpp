// Inflection lines: which forms get one, what it carries, and where it sorts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dict/exception_lists.h"
#include "dict/inflection_rules.h"
#include "dict/inflections.h"
#include "dict/lines_lookup.h"
#include "fixture_files.h"

namespace {

using Lines = std::vector<std::string>;

// Lemmas beside the words that the lookup's own chain would reach instead: i for is, havana for
// having, hop for hoped, easily for easier.
const Lines lemma_lines = {
    "be\tv 1: exist 2: equal",
    "do\tn 1: a party v 1: engage in 2: perform",
    "easily\tadv 1: with ease",
    "easy\tadj 1: posing no difficulty adv 1: with ease",
    "find\tv 1: come upon",
    "found\tadj 1: set up",
    "go\tn 1: a game v 1: move 2: leave",
    "havana\tn 1: capital of Cuba",
    "have\tv 1: own",
    "hop\tv 1: jump",
    "hope\tv 1: expect",
    "i\tn 1: iodine",
    "occur\tv 1: come to pass",
    "stop\tv 1: halt",
    "woman\tn 1: adult female 2: wife",
    "women's army corps\tn 1: an army corps",
};

const std::vector<IrregularForm> irregular = {
    {"went", "go", verb_part},
    {"is", "be", verb_part},
    {"occurred", "occur", verb_part},
    {"found", "find", verb_part},
};

Lines with_inflections(const Lines &lines, const std::vector<IrregularForm> &forms) {
    LineSet set;
    set.lines = lines;
    add_inflection_lines(set, {{0, lines.size()}}, forms);
    sort_lines(set);
    return set.lines;
}

std::vector<std::string> lines_of_form(const Lines &lines, const std::string &form) {
    Lines found;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                 [&](const std::string &line) { return line.starts_with(form + '\t'); });
    return found;
}

}  // namespace

TEST(Inflections, LeadEachFormToItsLemma) {
    const Lines lines = with_inflections(lemma_lines, irregular);
    const std::pair<const char *, const char *> cases[] = {
        {"went", "went\t\u2192 go: v 1: move 2: leave"},
        {"is", "is\t\u2192 be: v 1: exist 2: equal"},
        {"having", "having\t\u2192 have: v 1: own"},
        {"hoped", "hoped\t\u2192 hope: v 1: expect"},
        {"easier", "easier\t\u2192 easy: adj 1: posing no difficulty"},
        {"occurred", "occurred\t\u2192 occur: v 1: come to pass"},
        {"women", "women\t\u2192 woman: n 1: adult female 2: wife"},
        {"stopped", "stopped\t\u2192 stop: v 1: halt"},
        {"don't", "don't\t\u2192 do: v 1: engage in"},
        {"don\u2019t", "don\u2019t\t\u2192 do: v 1: engage in"},
        {"women's", "women's\t\u2192 woman: n 1: adult female"},
    };
    for (const auto &[form, line] : cases) {
        EXPECT_EQ(lines_of_form(lines, form), Lines{line}) << form;
        const std::vector<size_t> shown = shown_lines(lines, form);
        ASSERT_EQ(shown.size(), 1u) << form;
        EXPECT_EQ(lines[shown.front()], line);
    }
}

TEST(Inflections, AddNothingWhereTheChainAlreadyFindsTheLemma) {
    const Lines lines = with_inflections(lemma_lines, irregular);
    for (const char *form : {"goes", "going", "stopping", "hops", "hopping", "occurs", "finds"}) {
        EXPECT_EQ(lines_of_form(lines, form), Lines{}) << form;
    }
    // The lookup takes no ending off a curly apostrophe: only that possessive gets a line.
    EXPECT_EQ(with_inflections({"cat\tn 1: a pet"}, {}),
              (Lines{"cat\tn 1: a pet", "cat\u2019s\t\u2192 cat: n 1: a pet"}));
}

// singed has the lemma sing by the rules, but sing has the irregular past sang, so singe comes
// first although it has fewer senses.
TEST(Inflections, ARegularFormOfALemmaWithIrregularOnesComesLast) {
    const Lines lemmas = {"sing\tv 1: chant 2: tell", "singe\tv 1: burn"};
    EXPECT_EQ(lines_of_form(with_inflections(lemmas, {{"sang", "sing", verb_part}}), "singed"),
              Lines{"singed\t\u2192 singe: v 1: burn \u2192 sing: v 1: chant 2: tell"});
    EXPECT_EQ(lines_of_form(with_inflections(lemmas, {}), "singed"),
              Lines{"singed\t\u2192 sing: v 1: chant 2: tell \u2192 singe: v 1: burn"});
}

TEST(Inflections, AHeadwordKeepsItsOwnLinesFirst) {
    const Lines lines = with_inflections(lemma_lines, irregular);
    EXPECT_EQ(lines_of_form(lines, "found"),
              (Lines{"found\tadj 1: set up", "found\t\u2192 find: v 1: come upon"}));
}

TEST(Inflections, NameEveryLemmaOnOneLineTheOneWithMoreSensesFirst) {
    const Lines lines = with_inflections(
        {"ax\tn 1: a tool", "axe\tn 1: a tool v 1: chop", "axis\tn 1: a line 2: a stem 3: a pact"},
        {{"axes", "ax", noun_part}, {"axes", "axis", noun_part}});
    EXPECT_EQ(lines_of_form(lines, "axes"),
              Lines{"axes\t\u2192 axis: n 1: a line 2: a stem 3: a pact \u2192 axe: n 1: a tool "
                    "v 1: chop \u2192 ax: n 1: a tool"});
}

// nicest first finds nice by its prefix nic; the line for nicae, which sorts before nice, takes
// that place, so a second pass gives nicest and nicer lines of their own.
TEST(Inflections, RepeatUntilNoAddedLineMisleadsAnotherForm) {
    const Lines lines = with_inflections({"nice\tadj 1: pleasant", "nicus\tn 1: a thing"},
                                         {{"nicae", "nicus", noun_part}});
    EXPECT_EQ(lines_of_form(lines, "nicae"), Lines{"nicae\t\u2192 nicus: n 1: a thing"});
    EXPECT_EQ(lines_of_form(lines, "nicest"), Lines{"nicest\t\u2192 nice: adj 1: pleasant"});
    EXPECT_EQ(lines_of_form(lines, "nicer"), Lines{"nicer\t\u2192 nice: adj 1: pleasant"});
    EXPECT_EQ(with_inflections({"nice\tadj 1: pleasant"}, {}), Lines{"nice\tadj 1: pleasant"});
}

TEST(Inflections, CutALongLineAtTheLimitWithTheMark) {
    const Lines lines =
        with_inflections({"go\tv 1: " + std::string(9000, 'x')}, {{"went", "go", verb_part}});
    const Lines went = lines_of_form(lines, "went");
    ASSERT_EQ(went.size(), 1u);
    EXPECT_EQ(went.front().size(), 8190u);
    EXPECT_TRUE(went.front().ends_with("xxx..."));
}

TEST(Inflections, UseTheArrowOnlyWhereTheCodesetHoldsIt) {
    Conversion latin1;
    ASSERT_TRUE(open_conversion(latin1, "ISO-8859-1", "UTF-8"));
    LineSet set;
    set.conversion = &latin1;
    set.lines = {"go\tv 1: move"};
    EXPECT_EQ(add_inflection_lines(set, {{0, 1}}, {{"went", "go", verb_part}}), 1);
    EXPECT_EQ(set.lines.back(), "went\t~ go: v 1: move");
    close_conversion(latin1);
}

TEST(InflectionRules, MakeTheRegularForms) {
    struct FormCase {
        const char *lemma;
        unsigned parts;
        std::vector<std::string> forms;
    };
    const FormCase cases[] = {
        {"stop", verb_part, {"stops", "stopped", "stopping"}},
        {"hope", verb_part, {"hopes", "hoped", "hoping"}},
        {"carry", verb_part, {"carries", "carried", "carrying"}},
        {"die", verb_part, {"dies", "died", "dying"}},
        {"agree", verb_part, {"agrees", "agreed", "agreeing"}},
        {"go", verb_part, {"gos", "goes", "goed", "going"}},
        {"visit", verb_part, {"visits", "visited", "visiting"}},
        {"box", noun_part, {"boxes"}},
        {"church", noun_part, {"churches"}},
        {"woman", noun_part, {"womans", "women"}},
        {"happy", adjective_part, {"happier", "happiest"}},
        {"big", adjective_part, {"bigger", "biggest"}},
        {"nice", adjective_part, {"nicer", "nicest"}},
        {"severe", adjective_part, {"severer", "severest"}},
        {"beautiful", adjective_part, {}},
        {"well", adverb_part, {}},
        {"ice cream", noun_part, {}},
        {"x", noun_part, {}},
        {"caf\xc3\xa9", noun_part, {}},
    };
    for (const FormCase &c : cases) {
        std::vector<std::string> forms;
        for (const RegularForm &form : regular_forms(c.lemma, c.parts)) {
            forms.push_back(form.form);
            EXPECT_EQ(form.part, c.parts) << form.form;
        }
        EXPECT_EQ(forms, c.forms) << c.lemma;
    }
}

TEST(InflectionRules, ReadTheSenseGroupsOfAWordNetArticle) {
    const std::string article = "adj 1: ready n 1: a time 2: a game v 1: move 2: leave";
    EXPECT_EQ(marked_parts(article), adjective_part | noun_part | verb_part);
    EXPECT_EQ(marked_parts("a word without groups"), 0u);
    EXPECT_EQ(marked_parts("(adv 1: in brackets)"), 0u);
    EXPECT_EQ(sense_count(article), 5);
    EXPECT_EQ(sense_count("no numbers"), 1);
    EXPECT_EQ(sense_groups(article, verb_part), "v 1: move 2: leave");
    EXPECT_EQ(sense_groups(article, verb_part | adjective_part), "adj 1: ready v 1: move 2: leave");
    EXPECT_EQ(sense_groups(article, adverb_part), article);
    EXPECT_EQ(first_sense(article, noun_part), "n 1: a time");
    EXPECT_EQ(first_sense(article, verb_part), "v 1: move");
    EXPECT_EQ(first_sense("a plain article", verb_part), "a plain article");
}

TEST(InflectionRules, ReadThePartThatAGcideArticleGivesAfterItsHeadword) {
    const std::pair<const char *, unsigned> cases[] = {
        {"Run \\Run\\ (r[u^]n), v. i. [imp. Ran] To move swiftly", verb_part},
        {"Run \\Run\\, n. 1. The act of running", noun_part},
        {"Happy \\Hap\"py\\ (h[a^]p\"p[y^]), a. [Compar. Happier] Lucky", adjective_part},
        {"Quickly \\Quick\"ly\\, adv. Speedily", adverb_part},
        {"All fours \\All` fours\"\\ [formerly] All four legs", 0},
        {"Run \\Run\\, obs. p. p. of Run", 0},
        {"a plain gloss, n. not after a headword", 0},
    };
    for (const auto &[article, part] : cases) EXPECT_EQ(marked_parts(article), part) << article;
}

// A GCIDE lemma has a line for each part: a form carries the lines of its own part, and those
// that name no part only when there is none of it.
TEST(Inflections, CarryTheArticlesOfTheFormsPart) {
    const Lines lines =
        with_inflections({"ride\tAll fours \\All fours\\ To ride on all fours",
                          "ride\tRide \\Ride\\, v. i. To be carried",
                          "ride\tRide \\Ride\\, n. A journey", "rid\tRid \\Rid\\, v. t. To free"},
                         {{"rode", "ride", verb_part}});
    EXPECT_EQ(lines_of_form(lines, "rode"),
              Lines{"rode\t\u2192 ride: Ride \\Ride\\, v. i. To be carried"});
    EXPECT_EQ(lines_of_form(lines, "riding"),
              Lines{"riding\t\u2192 ride: Ride \\Ride\\, v. i. To be carried"});
    // A plural and a third person: both parts.
    EXPECT_EQ(lines_of_form(lines, "rides"),
              Lines{"rides\t\u2192 ride: Ride \\Ride\\, v. i. To be carried Ride \\Ride\\, n. A "
                    "journey"});
}

TEST(ExceptionLists, ReadEachFormWithItsLemmasAndNameAMissingList) {
    TempDir dir;
    write_file(dir.file("noun.exc"), "axes ax axis\nwomen woman\n");
    write_file(dir.file("verb.exc"), "went go\nput_up put_up\n");
    write_file(dir.file("adv.exc"), "");
    std::string unreadable;
    const std::vector<IrregularForm> forms = read_exception_lists(dir.path(), unreadable);
    EXPECT_EQ(unreadable, dir.file("adj.exc") + ": No such file or directory");
    std::vector<std::string> read;
    read.reserve(forms.size());
    for (const IrregularForm &form : forms) {
        read.push_back(form.form + ">" + form.lemma + ":" + std::to_string(form.part));
    }
    EXPECT_EQ(read, (std::vector<std::string>{"axes>ax:1", "axes>axis:1", "women>woman:1",
                                              "went>go:2", "put up>put up:2"}));
}
