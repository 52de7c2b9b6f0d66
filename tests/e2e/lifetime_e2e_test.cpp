// How long the pop-up stays: while the pointer is inside it or it has the focus, and about three
// seconds after the latest crossing or focus event that turned the time-out back on.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "button_hand.h"
#include "peers.h"
#include "popup_fixture.h"

namespace {

constexpr int pointer_x = 640, pointer_y = 700;  // below the window, outside it
constexpr milliseconds past_timeout{4500};
constexpr double earliest_end_s = 2.5, latest_end_s = 6.0;

// A click of the first button at x, y, as a user's hand makes it.
void click_at(const PrivateXServer &server, int x, int y) {
    SpawnSpec click;
    click.path = find_program("xdotool");
    click.argv = {"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"};
    click.environment = {"DISPLAY=" + server.display_name()};
    ASSERT_EQ(ChildProcess(click).wait_for(popup_limit), 0);
}

class Lifetime : public PopupTest {
  protected:
    void SetUp() override {
        PopupTest::SetUp();
        observer_->warp_pointer(pointer_x, pointer_y);
        observer_->set_focus(PointerRoot);
        ASSERT_NO_FATAL_FAILURE(start_owner({"--text", "run"}));
        start_quillpop({"-d", fixture("words.dict")});
        window_ = wait_for_popup();
        ASSERT_NE(window_, static_cast<Window>(None)) << quillpop_stderr();
        // Every Expose places the window beside the pointer again: let the first one pass
        // before the pointer goes in, or the window would jump away from it.
        ASSERT_GT(observer_->settled_picture(window_).width, 0);
        facts_ = observer_->facts(window_);
    }

    void move_inside() { observer_->warp_pointer(facts_.x + 20, facts_.y + facts_.height / 2); }
    void move_outside() { observer_->warp_pointer(pointer_x, pointer_y); }
    bool still_running_after(milliseconds wait) { return !wait_quillpop(wait).has_value(); }

    // The run ends with status 0 some three seconds after this call.
    void expect_end_about_three_seconds_later() {
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(wait_quillpop(), 0);
        EXPECT_GE(seconds_since(start), earliest_end_s);
        EXPECT_LE(seconds_since(start), latest_end_s);
    }

    Window window_ = None;
    WindowFacts facts_;
};

TEST_F(Lifetime, PointerInsideKeepsThePopupAndLeavingEndsIt) {
    move_inside();
    EXPECT_TRUE(still_running_after(past_timeout));
    move_outside();
    expect_end_about_three_seconds_later();
}

TEST_F(Lifetime, PointerComingBackInTimeKeepsThePopup) {
    move_inside();
    move_outside();
    ASSERT_TRUE(still_running_after(milliseconds(1500)));
    move_inside();
    EXPECT_TRUE(still_running_after(past_timeout));
    move_outside();
    expect_end_about_three_seconds_later();
}

TEST_F(Lifetime, FocusOutAfterEnterTurnsTheTimeoutBackOn) {
    move_inside();
    ASSERT_TRUE(still_running_after(past_timeout));
    observer_->set_focus(None);
    expect_end_about_three_seconds_later();
}

TEST_F(Lifetime, FocusKeepsThePopupWithThePointerOutside) {
    observer_->set_focus(window_);
    EXPECT_TRUE(still_running_after(past_timeout));
    observer_->set_focus(PointerRoot);
    expect_end_about_three_seconds_later();
}

// "cafe" has one line, as "run" has: the window keeps its size and gets no Expose, so the
// drawing of the new list must not be laid over the old one.
TEST_F(Lifetime, LaterSelectionNotifyReplacesWhatIsShown) {
    const Picture shown = observer_->settled_picture(window_);
    observer_->set_cut_buffer("cafe");
    observer_->send_selection_notify(window_);
    Picture replaced = shown;
    for (int i = 0; i < 20 && replaced.pixels == shown.pixels; ++i) {
        replaced = observer_->settled_picture(window_);
    }
    EXPECT_EQ(wait_quillpop(), 0);
    // What a fresh run draws for "cafe": with the owner gone, the cut buffer is read.
    owner_->stop();
    start_quillpop({"-d", fixture("words.dict")});
    Window fresh = wait_for_popup();
    ASSERT_NE(fresh, static_cast<Window>(None)) << quillpop_stderr();
    const Picture expected = observer_->settled_picture(fresh);
    EXPECT_EQ(expected.width, max_width_px);
    EXPECT_EQ(expected.height, popup_height_px(1));
    EXPECT_EQ(replaced.width, expected.width);
    EXPECT_EQ(replaced.height, expected.height);
    EXPECT_TRUE(replaced.pixels == expected.pixels) << "the old text shows through";
    EXPECT_EQ(wait_quillpop(), 0);
}

// A click of each button, held as a hand holds it: the pop-up takes the press and, by the
// server's implicit grab, the release too; the run ends at the release, and the window below
// sees neither. A click beside the pop-up reaches that window, and leaves the run alone.
class Clicks : public PopupTest {
  protected:
    void SetUp() override {
        REQUIRE_PROGRAM("xdotool", "xdotool");
        PopupTest::SetUp();
        below_ = std::make_unique<WindowBelow>(server_->display_name());
        ASSERT_NO_FATAL_FAILURE(start_owner({"--text", "run"}));
    }
    std::unique_ptr<WindowBelow> below_;
};

TEST_F(Clicks, TheRunEndsAtTheReleaseAndTheWindowBelowSeesNothing) {
    constexpr int hold_ms = 60;
    for (int button : {2, 1, 3}) {
        observer_->forget_windows();
        observer_->warp_pointer(pointer_x, pointer_y);
        start_quillpop({"-d", fixture("words.dict")});
        const Window window = wait_for_popup();
        ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
        ASSERT_GT(observer_->settled_picture(window).width, 0);
        const WindowFacts facts = observer_->facts(window);
        ASSERT_NO_FATAL_FAILURE(press_and_release(*server_, pointer_x, pointer_y, button, hold_ms));
        const ButtonCounts beside = below_->taken();
        EXPECT_EQ(beside.presses, 1) << button;
        EXPECT_EQ(beside.releases, 1) << button;
        ASSERT_FALSE(wait_quillpop(milliseconds(0)).has_value()) << button;
        ASSERT_NO_FATAL_FAILURE(
            press_and_release(*server_, facts.x + 20, facts.y + facts.height / 2, button, hold_ms));
        EXPECT_EQ(wait_quillpop(milliseconds(2000)), 0) << button;
        std::this_thread::sleep_for(milliseconds(200));
        const ButtonCounts on_popup = below_->taken();
        EXPECT_EQ(on_popup.presses, 0) << button;
        EXPECT_EQ(on_popup.releases, 0) << button;
        EXPECT_EQ(quillpop_stderr(), "");
    }
}

// The first pop-up is held open by the pointer inside it; the second run's mapping ends it.
TEST_F(Lifetime, ASecondRunsPopupReplacesTheFirst) {
    move_inside();
    ASSERT_TRUE(still_running_after(milliseconds(500)));
    std::unique_ptr<ChildProcess> first = std::move(quillpop_);
    observer_->forget_windows();
    start_quillpop({"-d", fixture("words.dict")});
    const Window second = wait_for_popup();
    ASSERT_NE(second, static_cast<Window>(None)) << quillpop_stderr();
    const auto mapped = std::chrono::steady_clock::now();
    EXPECT_EQ(first->wait_for(milliseconds(2000)), 0);
    EXPECT_LT(seconds_since(mapped), 1.0);
    std::this_thread::sleep_for(milliseconds(200));
    EXPECT_EQ(observer_->viewable_popups(), std::vector<Window>{second});
    move_outside();
    EXPECT_EQ(wait_quillpop(), 0);
}

// As ten presses of the key a tenth of a second apart start them.
TEST_F(Lifetime, TenRunsLeaveOnePopup) {
    constexpr int runs = 10;
    std::vector<std::unique_ptr<ChildProcess>> earlier;
    earlier.push_back(std::move(quillpop_));
    for (int i = 1; i < runs; ++i) {
        std::this_thread::sleep_for(milliseconds(100));
        const std::vector<std::string> environment = {"DISPLAY=" + server_->display_name(),
                                                      "LC_ALL=C", "PATH=/usr/bin:/bin"};
        earlier.push_back(std::make_unique<ChildProcess>(
            quillpop_spec({"-d", fixture("words.dict")}, environment,
                          temp_.file("run" + std::to_string(i) + ".stderr"))));
    }
    std::unique_ptr<ChildProcess> last = std::move(earlier.back());
    earlier.pop_back();
    // The last one mapped, and the server has destroyed the windows of the runs that ended.
    // A second, well within the first run's three idle seconds.
    std::this_thread::sleep_for(milliseconds(1000));
    EXPECT_EQ(observer_->viewable_popups().size(), 1u);
    for (const auto &run : earlier) EXPECT_EQ(run->wait_for(milliseconds(2000)), 0);
    EXPECT_FALSE(last->wait_for(milliseconds(0)).has_value());
    EXPECT_EQ(last->wait_for(exit_limit), 0);
}

TEST_F(Lifetime, UntouchedPopupEndsAboutThreeSecondsAfterItIsShown) {
    expect_end_about_three_seconds_later();
    EXPECT_EQ(quillpop_stderr(), "");
}

// Openbox as Debian installs it, and xterm with the keyboard focus: Openbox takes the focus at
// a click on the root window. xterm's frame puts its text at 1, 20.
constexpr int xterm_inside_x = 50, xterm_inside_y = 45;

class UnderOpenbox : public PopupTest {
  protected:
    void SetUp() override {
        REQUIRE_PROGRAM("openbox", "openbox");
        REQUIRE_PROGRAM("xterm", "xterm");
        REQUIRE_PROGRAM("xdotool", "xdotool");
        PopupTest::SetUp();
        openbox_ = start_program({"openbox"}, "openbox.stderr");
        ASSERT_TRUE(wait_until([&] {
            return observer_->has_property(observer_->root(), "_NET_SUPPORTING_WM_CHECK");
        })) << read_file(temp_.file("openbox.stderr"));
        xterm_ = start_program(xterm_arguments(), "xterm.stderr");
        // As a user selects a word in it: a click in xterm gives it the focus, once it is there.
        ASSERT_TRUE(wait_until([&] {
            click_at(*server_, xterm_inside_x, xterm_inside_y);
            return observer_->facts(observer_->focus()).name == "xterm";
        })) << read_file(temp_.file("xterm.stderr"));
        observer_->warp_pointer(pointer_x, pointer_y);
    }
    void TearDown() override {
        if (xterm_) xterm_->stop();
        if (openbox_) openbox_->stop();
        PopupTest::TearDown();
    }

    virtual std::vector<std::string> xterm_arguments() const {
        return {"xterm", "-geometry", "40x5+0+0"};
    }

    std::unique_ptr<ChildProcess> start_program(const std::vector<std::string> &argv,
                                                const std::string &stderr_name) {
        SpawnSpec spec;
        spec.path = find_program(argv[0]);
        spec.argv = argv;
        spec.environment = {"DISPLAY=" + server_->display_name(), "HOME=" + temp_.file(""),
                            "PATH=/usr/bin:/bin"};
        spec.stderr_path = temp_.file(stderr_name);
        return std::make_unique<ChildProcess>(spec);
    }

    std::unique_ptr<ChildProcess> openbox_;
    std::unique_ptr<ChildProcess> xterm_;
};

TEST_F(UnderOpenbox, ClickOnThePopupLeavesTheFocusWhereItWas) {
    const Window focused = observer_->focus();
    Window window = show({"--text", "run"});
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    ASSERT_GT(observer_->settled_picture(window).width, 0);
    const WindowFacts facts = observer_->facts(window);
    ASSERT_NO_FATAL_FAILURE(click_at(*server_, facts.x + 20, facts.y + facts.height / 2));
    EXPECT_EQ(wait_quillpop(milliseconds(2000)), 0);
    std::this_thread::sleep_for(milliseconds(500));
    EXPECT_EQ(observer_->focus(), focused);
    // The same click where the pop-up was, now on the root window, takes the focus.
    ASSERT_NO_FATAL_FAILURE(click_at(*server_, facts.x + 20, facts.y + facts.height / 2));
    EXPECT_TRUE(wait_until([&] { return observer_->focus() != focused; }));
}

// xterm pastes PRIMARY at the release of the middle button. Here it covers the screen and
// shows the word "run" on its first row; what it pastes goes to a file.
class XtermBelow : public UnderOpenbox {
  protected:
    std::vector<std::string> xterm_arguments() const override {
        return {"xterm",
                "-geometry",
                "200x70+0+0",
                "-T",
                "xterm",
                "-e",
                "sh",
                "-c",
                "printf 'run\\n'; stty -icanon -echo; exec cat > '" + temp_.file("pasted") + "'"};
    }
    // A double click on the word, as a user selects it: xterm then owns PRIMARY.
    void select_the_word() {
        SpawnSpec select;
        select.path = find_program("xdotool");
        select.argv = {"xdotool", "mousemove", "10", "27", "click", "--repeat", "2", "1"};
        select.environment = {"DISPLAY=" + server_->display_name()};
        ASSERT_EQ(ChildProcess(select).wait_for(popup_limit), 0);
        ASSERT_TRUE(wait_until([&] { return observer_->primary_owner() != None; }));
    }
};

TEST_F(XtermBelow, MiddleClickOnThePopupPastesNothing) {
    constexpr int hold_ms = 60;
    ASSERT_NO_FATAL_FAILURE(select_the_word());
    observer_->warp_pointer(pointer_x, pointer_y);
    Window window = show({});
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    ASSERT_GT(observer_->settled_picture(window).width, 0);
    const WindowFacts facts = observer_->facts(window);
    const int x = facts.x + 20, y = facts.y + facts.height / 2;
    ASSERT_NO_FATAL_FAILURE(press_and_release(*server_, x, y, 2, hold_ms));
    EXPECT_EQ(wait_quillpop(milliseconds(2000)), 0);
    std::this_thread::sleep_for(milliseconds(500));
    EXPECT_EQ(read_file(temp_.file("pasted")), "");
    // The same click on xterm itself pastes the word.
    ASSERT_NO_FATAL_FAILURE(press_and_release(*server_, x, y, 2, hold_ms));
    EXPECT_TRUE(wait_until([&] { return read_file(temp_.file("pasted")) == "run"; }))
        << read_file(temp_.file("pasted"));
}

}  // namespace
