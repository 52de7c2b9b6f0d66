// Hostile peers and bad files: selection owners that answer oddly or vanish, an X server that
// dies, dictionaries that are no proper dictionaries, and a run that must leave no trace.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>

#include "popup_fixture.h"

namespace {

constexpr double earliest_timeout_s = 2.5, latest_timeout_s = 6.0;
constexpr double lost_server_limit_s = 2.0;
constexpr milliseconds past_timeout{4000};

std::string owner_line(const std::string &kind, const std::string &rest, Window window) {
    return kind + " " + rest + " " + std::to_string(window);
}

// Owners whose answer holds no STRING text of 8-bit items: the cut buffer's "quill" is shown,
// and the property is deleted all the same.
struct OddAnswerCase {
    const char *name;
    const char *mode;
};

void PrintTo(const OddAnswerCase &c, std::ostream *out) {
    *out << c.name;
}

const OddAnswerCase odd_answer_cases[] = {
    {"IncrementalTransfer", "incr"},
    {"StringOf32BitItems", "format-32"},
    {"StringOf16BitItems", "format-16"},
};

class OddAnswer : public PopupTest, public ::testing::WithParamInterface<OddAnswerCase> {};

TEST_P(OddAnswer, FallsBackToCutBufferAndDeletesTheProperty) {
    ASSERT_NO_FATAL_FAILURE(
        start_owner({"--mode", GetParam().mode, "--text", "study", "--cut-buffer-text", "quill"}));
    start_quillpop({"-d", fixture("words.dict")});
    Window window = wait_for_popup();
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    Picture picture = observer_->settled_picture(window);
    EXPECT_EQ(picture.width, max_width_px);
    EXPECT_EQ(picture.height, popup_height_px(3));
    for (int line = 0; line < 3; ++line) {
        EXPECT_GT(picture.count(observer_->palette().headword, line_top(line), line_bottom(line)),
                  0)
            << line;
    }
    EXPECT_EQ(wait_for_owner_requests(popup_limit, 2),
              (std::vector<std::string>{owner_line("request", "STRING cut_buffer", window),
                                        owner_line("deleted", "cut_buffer", window)}));
    EXPECT_EQ(wait_quillpop(), 0);
    EXPECT_EQ(quillpop_stderr(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, OddAnswer, ::testing::ValuesIn(odd_answer_cases),
                         [](const auto &info) { return std::string(info.param.name); });

// Owners that leave with the request unanswered: no SelectionNotify ever comes, so nothing is
// shown, not even the cut buffer, and the idle time-out ends the run.
struct VanishingOwnerCase {
    const char *name;
    const char *mode;
    bool property_left;  // the owner stored its answer before it left
};

void PrintTo(const VanishingOwnerCase &c, std::ostream *out) {
    *out << c.name;
}

const VanishingOwnerCase vanishing_owner_cases[] = {
    {"DestroysItsWindowAndLeaves", "vanish", false},
    {"StoresTheAnswerThenLeavesWithoutNotifying", "store-and-vanish", true},
};

class VanishingOwner : public PopupTest,
                       public ::testing::WithParamInterface<VanishingOwnerCase> {};

TEST_P(VanishingOwner, RunEndsUnseenAtTheTimeout) {
    ASSERT_NO_FATAL_FAILURE(
        start_owner({"--mode", GetParam().mode, "--text", "study", "--cut-buffer-text", "quill"}));
    start_quillpop({"-d", fixture("words.dict")});
    Window window = observer_->wait_for_named_popup(popup_limit);
    ASSERT_NE(window, static_cast<Window>(None));
    EXPECT_EQ(wait_for_owner_requests(),
              std::vector<std::string>{owner_line("request", "STRING cut_buffer", window)});
    EXPECT_EQ(owner_->wait_for(popup_limit), 0);
    EXPECT_EQ(observer_->primary_owner(), static_cast<Window>(None));
    EXPECT_EQ(observer_->has_property(window, "cut_buffer"), GetParam().property_left);
    EXPECT_EQ(wait_quillpop(), 0);
    EXPECT_GE(quillpop_seconds(), earliest_timeout_s);
    EXPECT_LE(quillpop_seconds(), latest_timeout_s);
    EXPECT_TRUE(observer_->maps().empty());
    EXPECT_EQ(quillpop_stderr(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, VanishingOwner, ::testing::ValuesIn(vanishing_owner_cases),
                         [](const auto &info) { return std::string(info.param.name); });

// Without a handler of its own the program leaves a lost connection to Xlib, which reports it
// and ends the process with status 1.
class ServerKilled : public PopupTest {
  protected:
    void expect_end_through_xlib() {
        const std::string display = server_->display_name();
        kill_server();
        auto killed = std::chrono::steady_clock::now();
        EXPECT_EQ(wait_quillpop(), 1);
        EXPECT_LE(seconds_since(killed), lost_server_limit_s);
        std::string text = quillpop_stderr();
        bool broken = text.find("X connection to " + display + " broken") != std::string::npos;
        bool fatal = text.find("XIO:  fatal IO error") != std::string::npos &&
                     text.find("\"" + display + "\"") != std::string::npos;
        EXPECT_TRUE(broken || fatal) << text;
    }
};

TEST_F(ServerKilled, WhileThePointerHoldsThePopupTheRunEnds) {
    observer_->warp_pointer(640, 700);
    ASSERT_NO_FATAL_FAILURE(start_owner({"--text", "run"}));
    start_quillpop({"-d", fixture("words.dict")});
    Window window = wait_for_popup();
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    ASSERT_GT(observer_->settled_picture(window).width, 0);
    WindowFacts facts = observer_->facts(window);
    observer_->warp_pointer(facts.x + 20, facts.y + facts.height / 2);
    // With the pointer inside there is no time-out: only the lost connection can end the run.
    ASSERT_FALSE(wait_quillpop(past_timeout));
    expect_end_through_xlib();
}

TEST_F(ServerKilled, WhileTheSelectionIsAwaitedTheRunEnds) {
    ASSERT_NO_FATAL_FAILURE(start_owner({"--mode", "silent"}));
    start_quillpop({"-d", fixture("words.dict")});
    ASSERT_NE(observer_->wait_for_named_popup(popup_limit), static_cast<Window>(None));
    ASSERT_EQ(wait_for_owner_requests().size(), 1u);
    ASSERT_FALSE(wait_quillpop(milliseconds(0)));
    expect_end_through_xlib();
}

// A display number with no server: no socket and no lock file for it.
std::string unused_display() {
    for (int number = 4000;; ++number) {
        std::string n = std::to_string(number);
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + n) &&
            !std::filesystem::exists("/tmp/.X" + n + "-lock")) {
            return ":" + n;
        }
    }
}

TEST(MissingDisplay, DisplayWithoutServerIsReportedWithStatusOne) {
    TempDir temp;
    for (const std::string &display : {unused_display(), std::string("not-a-display-name")}) {
        ChildProcess process(quillpop_spec({"-d", fixture("words.dict")},
                                           {"DISPLAY=" + display, "LC_ALL=C", "PATH=/usr/bin:/bin"},
                                           temp.path("stderr")));
        EXPECT_EQ(process.wait_for(exit_limit), 1) << display;
        std::string text = read_file(temp.path("stderr"));
        EXPECT_EQ(text.rfind("XOpenDisplay: ", 0), 0u) << display << ": " << text;
        EXPECT_EQ(text.find('\n'), text.size() - 1) << display << ": " << text;
    }
}

}  // namespace
