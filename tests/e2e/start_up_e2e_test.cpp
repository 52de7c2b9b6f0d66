// The pop-up window as set up before anything is shown, the one selection request, the
// dictionary arguments, and a server without the fonts the pop-up needs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <sstream>

#include "popup_fixture.h"

namespace {

// Crossing, exposure, focus, and both buttons so that clicks stay on the pop-up.
constexpr long popup_event_mask = 0x20803c;
// The case table below spells this text out as a literal, so the two must stay equal; an argument
// is replaced only when the whole of it matches.
constexpr char dictionary_placeholder[] = "@dict";

// The owner takes the request and stays silent, so the run can end only by its own time-out, with
// the window created but never mapped.
TEST_F(PopupTest, OwnerThatNeverAnswersEndsTheRunUnseen) {
    ASSERT_NO_FATAL_FAILURE(start_owner({"--mode", "silent"}));
    start_quillpop({"-d", fixture("words.dict")});
    Window window = observer_->wait_for_named_popup(popup_limit);
    ASSERT_NE(window, static_cast<Window>(None));
    // Comparing the whole vector also checks that there was a single request. Its line holds the
    // target, the property and the requesting window in decimal.
    EXPECT_EQ(wait_for_owner_requests(),
              std::vector<std::string>{"request UTF8_STRING cut_buffer " + std::to_string(window)});

    // Read while quillpop still runs: the X server destroys a client's windows when its connection
    // closes.
    WindowFacts facts = observer_->facts(window);
    EXPECT_TRUE(facts.override_redirect);
    EXPECT_EQ(facts.map_state, IsUnmapped);
    EXPECT_EQ(facts.x, 0);
    EXPECT_EQ(facts.y, 0);
    EXPECT_EQ(facts.width, max_width_px);
    EXPECT_EQ(facts.height, base_height_px);
    EXPECT_EQ(facts.border_width, 2);
    EXPECT_EQ(facts.all_event_masks, popup_event_mask);
    EXPECT_EQ(facts.name, "Quillpop");
    EXPECT_EQ(facts.icon_name, "Quillpop");
    EXPECT_EQ(facts.command, (std::vector<std::string>{"quillpop", "-d", fixture("words.dict")}));

    EXPECT_EQ(wait_quillpop(), 0);
    EXPECT_GE(quillpop_seconds(), 2.5);
    EXPECT_LE(quillpop_seconds(), 6.0);
    // The map state above covers one moment; the recorded maps cover the whole run.
    EXPECT_TRUE(observer_->maps().empty());
    EXPECT_EQ(quillpop_stderr(), "");
}

// Any event restarts the idle time-out; an Expose with nothing to show yet shows nothing.
TEST_F(PopupTest, ExposeBeforeAnySelectionShowsNothingAndRestartsTheTimeout) {
    ASSERT_NO_FATAL_FAILURE(start_owner({"--mode", "silent"}));
    start_quillpop({"-d", fixture("words.dict")});
    Window window = observer_->wait_for_named_popup(popup_limit);
    ASSERT_NE(window, static_cast<Window>(None));
    // The run must still be alive here, or the Expose would have no window to reach.
    ASSERT_FALSE(wait_quillpop(milliseconds(1500)));
    observer_->send_expose(window);
    // The clock is read after the event is sent, so the bounds below measure the wait from the
    // Expose and not from the start.
    auto exposed = std::chrono::steady_clock::now();
    EXPECT_EQ(wait_quillpop(), 0);
    EXPECT_GE(seconds_since(exposed), 2.5);
    EXPECT_LE(seconds_since(exposed), 6.0);
    // The 1.5 seconds before the Expose plus the 2.5 that must follow it. A time-out that was not
    // restarted could end the run sooner.
    EXPECT_GE(quillpop_seconds(), 4.0);
    EXPECT_TRUE(observer_->maps().empty());
}

TEST_F(PopupTest, MappedWindowIsUndecoratedKhakiWithBlackBorder) {
    ASSERT_NO_FATAL_FAILURE(start_owner({"--text", "run"}));
    start_quillpop({"-d", fixture("words.dict")});
    Window window = wait_for_popup();
    ASSERT_NE(window, static_cast<Window>(None));
    // The picture is taken first, so that the facts read next describe the window after its
    // drawing has settled.
    Picture picture = observer_->settled_picture(window);
    WindowFacts facts = observer_->facts(window);

    // Fatal, because the next line indexes the first entry.
    ASSERT_EQ(observer_->maps().size(), 1u);
    EXPECT_TRUE(observer_->maps()[0].override_redirect);
    EXPECT_TRUE(facts.override_redirect);
    EXPECT_EQ(facts.map_state, IsViewable);
    EXPECT_EQ(facts.border_width, 2);
    EXPECT_EQ(facts.all_event_masks, popup_event_mask);
    const Palette &palette = observer_->palette();
    ASSERT_EQ(picture.width, facts.width);
    EXPECT_EQ(picture.at(0, 0), palette.background);
    EXPECT_EQ(picture.at(picture.width - 1, picture.height - 1), palette.background);
    // Text and anything else drawn must cover less than a quarter. A picture of 200 by 40 has 8000
    // pixels, so more than 6000 must be background.
    EXPECT_GT(picture.count(palette.background), picture.width * picture.height * 3 / 4);
    // The position is that of the border's outer corner, while the width leaves the border out.
    // With x 0, width 100 and border 2, the columns 0 to 103 are covered: 0 and 1 are the left
    // border, 102 and 103 the right one.
    int outer_right = facts.x + facts.width + 2 * facts.border_width - 1;
    int outer_bottom = facts.y + facts.height + 2 * facts.border_width - 1;
    EXPECT_EQ(observer_->screen_pixel(facts.x, facts.y), palette.black);
    // The border is two pixels wide, so one column in from the corner is still border.
    EXPECT_EQ(observer_->screen_pixel(outer_right - 1, outer_bottom), palette.black);
    // The selection's answer is delivered in this property, and the requestor has to delete it
    // once read.
    EXPECT_FALSE(observer_->has_property(window, "cut_buffer"));
    EXPECT_EQ(wait_quillpop(), 0);
}

// Compositors give a tooltip neither the keyboard nor the animations of a normal window.
TEST_F(PopupTest, WindowIsATooltipForTheWindowManager) {
    Window window = show({"--text", "run"});
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    // The whole list is compared, so a second, fallback type would fail too.
    EXPECT_EQ(observer_->atom_names(window, "_NET_WM_WINDOW_TYPE"),
              std::vector<std::string>{"_NET_WM_WINDOW_TYPE_TOOLTIP"});
    EXPECT_EQ(wait_quillpop(), 0);
}

// One run under a given locale setting, with how it must end and what it may print.
struct MissingLocaleCase {
    std::string all;  // LC_ALL
    std::vector<std::string> environment;
    int status;
    std::string report;  // the whole of standard error
    // Also decides whether the loop waits for a pop-up at all.
    bool shown;
};

// Only the text encoding matters to the pop-up: a regional format whose locale is not
// installed is named once and the run goes on; a missing LC_CTYPE ends it before the display.
TEST_F(PopupTest, OnlyAMissingLocaleOfTheTextEncodingEndsTheRun) {
    // A non-empty LC_ALL overrides LANG and the other LC_ variables, so the second case takes the
    // text encoding away, while the first spoils LC_TIME alone.
    const MissingLocaleCase cases[] = {
        {"",
         {"LANG=C.UTF-8", "LC_TIME=xx_YY.UTF-8"},
         0,
         "setlocale: the locale \"xx_YY.UTF-8\" of LC_TIME is not installed; going on with the "
         "text encoding of \"C.UTF-8\"\n",
         true},
        {"xx_YY.UTF-8",
         {},
         1,
         "setlocale: the locale \"xx_YY.UTF-8\" of LC_CTYPE is not installed; \"locale -a\" "
         "lists those that are\n",
         false},
    };
    ASSERT_NO_FATAL_FAILURE(start_owner({"--text", "run"}));
    for (const MissingLocaleCase &c : cases) {
        const std::string shown = c.all + ::testing::PrintToString(c.environment);
        // Otherwise the pop-up of the first case would still be on record when the second expects
        // no maps.
        observer_->forget_windows();
        start_quillpop({"-d", fixture("words.dict")}, c.all, c.environment);
        if (c.shown) {
            const Window window = wait_for_popup();
            ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
            // Pixels in the headword colour show that the word was drawn, not just an empty
            // window.
            EXPECT_GT(observer_->settled_picture(window).count(observer_->palette().headword), 0);
        }
        // Waiting for the exit first makes the standard error and the recorded maps complete.
        EXPECT_EQ(wait_quillpop(), c.status) << shown;
        EXPECT_EQ(quillpop_stderr(), c.report) << shown;
        EXPECT_EQ(observer_->maps().empty(), !c.shown) << shown;
    }
}

// What window-manager rules match on: xdotool search --class, i3's for_window, picom's rules.
TEST_F(PopupTest, WindowCarriesItsClassAndItsProcess) {
    Window window = show({"--text", "run"});
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    EXPECT_EQ(observer_->class_hint(window),
              (std::pair<std::string, std::string>{"quillpop", "Quillpop"}));
    // A process id means something only together with its host, which is why WM_CLIENT_MACHINE is
    // checked as well.
    EXPECT_EQ(observer_->cardinals(window, "_NET_WM_PID"),
              std::vector<unsigned long>{static_cast<unsigned long>(quillpop_->pid())});
    // The array is zeroed and its last byte withheld, so the name is terminated even if
    // gethostname cuts it short.
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    EXPECT_EQ(observer_->properties(window)["WM_CLIENT_MACHINE"], std::string("STRING/8:") + host);
    EXPECT_EQ(wait_quillpop(), 0);
}

struct DictionaryArgumentsCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char *name;
    std::vector<std::string> arguments;  // @dict stands for the fixture dictionary
    // How many times the usage line must appear on standard error; with 0 it must stay empty.
    int usage_lines;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; without it a failure would print raw bytes.
void PrintTo(const DictionaryArgumentsCase &c, std::ostream *out) {
    *out << c.name;
}

// In the last row "one" comes before any -d and costs a usage line, "two" is taken as the path,
// the fixture replaces it, and the final -d changes nothing.
const DictionaryArgumentsCase dictionary_arguments_cases[] = {
    {"PathAfterD", {"-d", "@dict"}, 0},
    {"StrayArgumentBeforeD", {"stray", "-d", "@dict"}, 1},
    {"TextAttachedToDIsIgnored", {"-dattached", "@dict"}, 0},
    {"OnlySecondByteCounts", {"-debug", "@dict"}, 0},
    {"LastPathWins", {"-d", "/nonexistent.dict", "@dict"}, 0},
    {"StrayThenTwoPathsThenD", {"one", "-d", "two", "@dict", "-d"}, 1},
};

class DictionaryArguments : public PopupTest,
                            public ::testing::WithParamInterface<DictionaryArgumentsCase> {};

// Every variant reaches the fixture dictionary: "run" is found and shown.
TEST_P(DictionaryArguments, LastPlainArgumentAfterDIsTheDictionary) {
    // A copy, since the parameter is const and the fixture's path is filled in at run time.
    std::vector<std::string> arguments = GetParam().arguments;
    for (std::string &argument : arguments) {
        if (argument == dictionary_placeholder) argument = fixture("words.dict");
    }
    ASSERT_NO_FATAL_FAILURE(start_owner({"--text", "run"}));
    start_quillpop(arguments);
    // A fatal failure inside a helper returns from that helper alone; the macro ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(expect_one_found_line(wait_for_popup()));
    std::string usage;
    for (int i = 0; i < GetParam().usage_lines; ++i) usage += usage_line;
    EXPECT_EQ(quillpop_stderr(), usage);
}

INSTANTIATE_TEST_SUITE_P(Cases, DictionaryArguments,
                         ::testing::ValuesIn(dictionary_arguments_cases),
                         [](const auto &info) { return std::string(info.param.name); });

class FontlessServer : public PopupTest {
  protected:
    // Only the server's own "fixed" and "cursor" fonts: nothing matches the pop-up's pattern.
    std::vector<std::string> server_arguments() const override { return {"-fp", "built-ins"}; }
};

TEST_F(FontlessServer, MissingFontsEndTheRunBeforeAnythingIsShown) {
    ASSERT_NO_FATAL_FAILURE(start_owner({"--text", "run"}));
    start_quillpop({"-d", fixture("words.dict")});
    EXPECT_EQ(wait_quillpop(), 1);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(quillpop_stderr().rfind("XCreateFontSet: ", 0), 0u) << quillpop_stderr();
    EXPECT_TRUE(observer_->maps().empty());
}

// The X library lists a charset for each half of an encoding; each is named once.
TEST_F(FontlessServer, MissingFontsAreNamedByCharset) {
    const std::pair<const char *, const char *> cases[] = {
        {"C", "ISO8859-1"},
        {"en_US.ISO-8859-1", "ISO8859-1"},
    };
    // No selection owner is started, because the missing fonts end each run before a selection
    // matters.
    for (const auto &[locale, charsets] : cases) {
        start_quillpop({"-d", fixture("words.dict")}, locale);
        EXPECT_EQ(wait_quillpop(), 1) << locale;
        EXPECT_EQ(quillpop_stderr(),
                  std::string("XCreateFontSet: no fonts for the charsets ") + charsets + "\n");
    }
    // UTF-8 draws on several charsets, so the list is taken apart and checked by its members
    // instead of as one fixed text.
    start_quillpop({"-d", fixture("words.dict")}, "C.UTF-8");
    EXPECT_EQ(wait_quillpop(), 1);
    const std::string report = quillpop_stderr();
    const std::string prefix = "XCreateFontSet: no fonts for the charsets ";
    // Must come before the next check: for an empty report, size() - 1 wraps round to npos and
    // would equal a failed find. Both checks keep the length passed to substr from wrapping.
    ASSERT_EQ(report.rfind(prefix, 0), 0u) << report;
    ASSERT_EQ(report.find('\n'), report.size() - 1) << report;
    std::vector<std::string> named;
    std::istringstream list(report.substr(prefix.size(), report.size() - prefix.size() - 1));
    // Skipping blanks before each name turns "A, B" into "A" and "B"; a name kept with its leading
    // blank would hide a duplicate from the set below.
    for (std::string charset; std::getline(list >> std::ws, charset, ',');) {
        named.push_back(charset);
    }
    std::set<std::string> distinct(named.begin(), named.end());
    // A charset named twice would make the set smaller than the list.
    EXPECT_EQ(distinct.size(), named.size()) << report;
    EXPECT_EQ(distinct.count("ISO8859-1"), 1u) << report;
    EXPECT_EQ(distinct.count("ISO10646-1"), 1u) << report;
}

}  // namespace
