// Inflection lines: which forms get one, what it carries, and where it sorts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dict/inflections/exception_lists.h"
#include "dict/inflections/inflection_rules.h"
#include "dict/inflections/inflections.h"
#include "dict/inflections/lines_lookup.h"
#include "fixture_files.h"
#include "set_lines.h"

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
    add_lines(set, lines);
    add_inflection_lines(set, {{0, lines.size()}}, forms);
    sort_lines(set);
    return lines_of_set(set);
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
    // The lookup reads cat\u2019s as cat's, and takes the ending off that: no copy spelt with
    // the curly apostrophe is written.
    EXPECT_EQ(with_inflections({"cat\tn 1: a pet"}, {}), (Lines{"cat\tn 1: a pet"}));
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

// The mark is chosen in the output's codeset: one that the conversion keeps as it is (not the
// "->" that transliteration makes of the arrow) and that sorts after every definition's first
// byte, so that found keeps its own line first.
TEST(Inflections, ChooseAMarkThatSortsAfterTheOwnLinesInEachCodeset) {
    struct MarkCase {
        const char *codeset;  // empty: UTF-8, unconverted
        const char *definition_start;
        std::string mark;  // in the codeset
    };
    const MarkCase cases[] = {
        {"", "adj", "\u2192"},       {"UTF-8", "adj", "\u2192"},
        {"ISO-8859-1", "adj", "~"},  {"ISO-8859-1", "\u00abadj", "\xbb"},
        {"ISO-8859-15", "adj", "~"}, {"ANSI_X3.4-1968", "adj", "~"},
        {"KOI8-R", "adj", "~"},      {"CP1252", "adj", "~"},
    };
    for (const MarkCase &c : cases) {
        Conversion conversion;
        LineSet set;
        if (*c.codeset != '\0') {
            ASSERT_TRUE(open_output_conversion(conversion, c.codeset)) << c.codeset;
            set.conversion = &conversion;
        }
        int64_t replaced = 0;
        const auto encoded = [&](const std::string &utf8) {
            return set.conversion == nullptr ? utf8 : convert_utf8(conversion, utf8, replaced);
        };
        add_lines(set,
                  {"find\tv 1: come upon", "found\t" + encoded(c.definition_start) + " 1: set up"});
        add_inflection_lines(set, {{0, 2}}, {{"found", "find", verb_part}});
        sort_lines(set);
        EXPECT_EQ(lines_of_form(lines_of_set(set), "found"),
                  (Lines{std::string(set.lines[1]), "found\t" + c.mark + " find: v 1: come upon"}))
            << c.codeset;
        EXPECT_EQ(set.lines[1], "found\t" + encoded(c.definition_start) + " 1: set up")
            << c.codeset;
        if (set.conversion != nullptr) close_conversion(conversion);
    }
}

// A form's line names only lemmas of its part: might is a verb, and may here only a month.
TEST(Inflections, NameOnlyLemmasOfTheFormsPart) {
    const Lines lemmas = {"may\tn 1: the month", "can\tn 1: a tin",
                          "will\tn 1: a wish v 1: decree"};
    const Lines lines = with_inflections(lemmas, {{"might", "may", verb_part}});
    EXPECT_EQ(lines_of_form(lines, "might"), Lines{});
    EXPECT_EQ(lines_of_form(lines, "can't"), Lines{});
    EXPECT_EQ(lines_of_form(lines, "won't"), Lines{"won't\t\u2192 will: v 1: decree"});
    EXPECT_EQ(lines_of_form(lines, "i'll"), Lines{"i'll\t\u2192 will: v 1: decree"});
    EXPECT_EQ(lines_of_form(lines, "we'll"), Lines{"we'll\t\u2192 will: v 1: decree"});
    EXPECT_EQ(lines_of_form(lines, "we\u2019ll"), Lines{});
}

// I'd found i'm by the prefix i' once i'm had a line; the 'd forms name would and have (the
// one with more senses first; WordNet lacks would), so that no contraction shows another's line.
TEST(Inflections, GiveEachContractionItsOwnLineSoNoneTakesAnothersPrefix) {
    const Lines lemmas = {"be\tv 1: exist", "have\tv 1: own", "would\tv 1: wish 2: want",
                          "i\tn 1: iodine"};
    const Lines lines = with_inflections(lemmas, {});
    const std::pair<const char *, const char *> cases[] = {
        {"I'd", "i'd\t\u2192 would: v 1: wish \u2192 have: v 1: own"},
        {"he'd", "he'd\t\u2192 would: v 1: wish \u2192 have: v 1: own"},
        {"you'd", "you'd\t\u2192 would: v 1: wish \u2192 have: v 1: own"},
        {"I'm", "i'm\t\u2192 be: v 1: exist"},
        {"he's", "he's\t\u2192 be: v 1: exist"},
        {"i'll", ""},
    };
    for (const auto &[selection, line] : cases) {
        const std::vector<size_t> shown = shown_lines(lines, selection);
        EXPECT_EQ(shown.empty() ? "" : lines[shown.front()], line) << selection;
    }
}

// A form that reached its lemma by the prefix keeps it when a new line of another word sorts
// before the lemma's own: mostra (a form the builder knows) and usa (a prefix only) found
// mostrare and usare, until mostraa and usaa of another word came first. U found the letter by
// its lower-case form, not Usbekistan by the prefix, and keeps it beside Usaa.
TEST(Inflections, NoNewLineTakesAFormFromTheLemmaItsPrefixReached) {
    LineSet set;
    add_lines(set, {"usare\tto use", "usb\ta bus", "mostrare\tto show", "u\tthe letter",
                    "Usbekistan\ta land"});
    add_form_lines(
        set, {{0, set.lines.size()}},
        {{{"mostra", "mostrare"}, {"mostraa", "usb"}, {"usaa", "usb"}, {"Usaa", "usb"}}});
    sort_lines(set);
    const std::pair<const char *, const char *> cases[] = {
        {"mostra", "mostra\t\u2192 mostrare: to show"},
        {"usa", "usa\t\u2192 usare: to use"},
        {"usaa", "usaa\t\u2192 usb: a bus"},
        {"mostr", "mostr\t\u2192 mostrare: to show"},
        {"U", "u\tthe letter"},
        {"Usb", "usb\ta bus"},
    };
    for (const auto &[selection, line] : cases) {
        const std::vector<size_t> shown = shown_lines(set.lines, selection);
        EXPECT_EQ(shown.empty() ? "" : set.lines[shown.front()], line) << selection;
    }
}

// Three rows of the pop-up: the first senses that fit in short_line_bytes, then where the
// rest is.
TEST(Inflections, CarryTheFirstSensesThenNameTheLemmaOnceMore) {
    const std::string sense = " sense of forty bytes, and a little more";
    std::string article = "v 1:" + sense;
    for (int i = 2; i < 12; ++i) article.append(" ").append(std::to_string(i)).append(":") += sense;
    const Lines lines = with_inflections({"run\t" + article}, {{"ran", "run", verb_part}});
    const Lines ran = lines_of_form(lines, "ran");
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran.front(),
              "ran\t\u2192 run: " + article.substr(0, article.find(" 7:")) + " \u2026 see run");
    // A further lemma on the full line still gets its first senses (of two lemmas with as many
    // senses, the first in byte order comes first).
    const Lines both = with_inflections({"run\t" + article, "rue\t" + article},
                                        {{"ran", "run", verb_part}, {"ran", "rue", verb_part}});
    EXPECT_EQ(lines_of_form(both, "ran"),
              Lines{"ran\t\u2192 rue: " + article.substr(0, article.find(" 7:")) +
                    " \u2026 see rue \u2192 run: " + article.substr(0, article.find(" 3:")) +
                    " \u2026 see run"});
    Conversion latin1;
    ASSERT_TRUE(open_output_conversion(latin1, "ISO-8859-1"));
    LineSet set;
    set.conversion = &latin1;
    add_lines(set, {"run\t" + article});
    add_inflection_lines(set, {{0, 1}}, {{"ran", "run", verb_part}});
    EXPECT_EQ(lines_of_form(lines_of_set(set), "ran"),
              Lines{"ran\t~ run: " + article.substr(0, article.find(" 7:")) + " ... see run"});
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

TEST(InflectionRules, CutATextWhereASenseBegins) {
    struct CutCase {
        std::string text;
        size_t room;
        std::string kept;
    };
    const CutCase cases[] = {
        {"v 1: go 2: leave", 40, "v 1: go 2: leave"},
        {"v 1: go 2: leave 3: die", 18, "v 1: go 2: leave"},
        {"n 1: a run v 1: go 2: leave", 14, "n 1: a run"},
        {"Run \\Run\\, v. i. 1. To move. 2. To flee.", 34, "Run \\Run\\, v. i. 1. To move."},
        {"v 1: one long first sense of many words", 30, "v 1: one long first sense of"},
        {"v 1: " + std::string(40, 'x'), 20, "v 1: " + std::string(40, 'x')},
    };
    for (const CutCase &c : cases) {
        EXPECT_EQ(c.text.substr(0, short_cut(c.text, c.room)), c.kept) << c.text;
    }
    EXPECT_EQ(sense_count("Raise \\Raise\\, v. t. 1. To lift. 2. To rear. 3. To grow."), 3);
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

// GCIDE numbers its senses "1." and lists an article under its other spellings (Reis under
// rais): raises belongs first to the lemma with more senses, raise.
TEST(Inflections, NameFirstTheGcideLemmaWithMoreSenses) {
    const Lines lines = with_inflections(
        {"rais\tRais \\Rais\\, n. Same as Reis.", "rais\tReis \\Reis\\, n. A captain.",
         "raise\tRaise \\Raise\\, v. t. 1. To lift. 2. To rear. 3. To grow."},
        {});
    EXPECT_EQ(
        lines_of_form(lines, "raises"),
        Lines{"raises\t\u2192 raise: Raise \\Raise\\, v. t. 1. To lift. 2. To rear. 3. To "
              "grow. \u2192 rais: Rais \\Rais\\, n. Same as Reis. Reis \\Reis\\, n. A captain."});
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
