// The wheel over a pop-up taller than its monitor: it scrolls the rows three a notch, with marks
// that say how many are out of sight, keeps the window where it is, and never ends the run.
#include <gtest/gtest.h>

#include "button_hand.h"
#include "peers.h"
#include "popup_fixture.h"

namespace {

// 120 one-line entries beside the pointer in the middle of the screen: 72 rows, 572 wide.
constexpr int entries = 120;
constexpr int rows = 72;
constexpr int pointer_x = 640, pointer_y = 512;
constexpr int wheel_up = 4, wheel_down = 5;

struct MarkCase {
    const char *name;
    int notches_down;  // from where the previous case left off
    int above, below;  // the marks' counts, 0 for no mark
};

// Lines 0..70 at first, then from 3 on, then the last 71 from 49 on, and back up.
const MarkCase mark_cases[] = {
    {"Top", 0, 0, entries - (rows - 1)},
    {"OneNotchDown", 1, 3, entries - 3 - (rows - 2)},
    {"Middle", 9, 30, entries - 30 - (rows - 2)},
    {"End", 20, entries - (rows - 1), 0},
    {"OneNotchUpFromTheEnd", -1, entries - (rows - 1) - 3, 3},
};

class Scrolling : public PopupTest {
  protected:
    // A row shows a "run" line when it has red; a mark is drawn alone, in the body colour.
    void expect_row(const Picture &picture, int row, int mark_count, const char *mark_words,
                    const std::string &name) {
        const Palette &palette = observer_->palette();
        const int top = line_top(row), bottom = line_bottom(row);
        if (mark_count == 0) {
            EXPECT_GT(picture.count(palette.headword, top, bottom), 0) << name << " row " << row;
            return;
        }
        const std::string mark = "... " + std::to_string(mark_count) + mark_words;
        EXPECT_EQ(picture.count(palette.headword, top, bottom), 0) << name << " row " << row;
        const int right = picture.rightmost(palette.body, top, bottom);
        EXPECT_LT(right, headword_x_px + observer_->text_width("C", mark)) << name << " " << mark;
        EXPECT_GT(right, headword_x_px + observer_->text_width("C", without_last_character(mark)))
            << name << " " << mark;
    }
};

TEST_F(Scrolling, TheWheelScrollsTheRowsAndTheMarksCountWhatIsOutOfSight) {
    REQUIRE_PROGRAM("xdotool", "xdotool");
    WindowBelow below(server_->display_name());
    Window window = show_run_entries(entries, pointer_x, pointer_y);
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    const WindowFacts placed = observer_->facts(window);
    ASSERT_EQ(placed.height, popup_height_px(rows));
    ASSERT_GT(observer_->settled_picture(window).width, 0);
    const int inside_x = placed.x + placed.width / 2, inside_y = placed.y + placed.height / 2;
    observer_->warp_pointer(inside_x, inside_y);
    Picture before = observer_->settled_picture(window);
    for (const MarkCase &c : mark_cases) {
        const int button = c.notches_down < 0 ? wheel_up : wheel_down;
        for (int i = 0; i < std::abs(c.notches_down); ++i) {
            ASSERT_NO_FATAL_FAILURE(press_and_release(*server_, inside_x, inside_y, button, 0));
        }
        Picture picture = observer_->settled_picture(window);
        for (int i = 0; i < 20 && c.notches_down != 0 && picture.pixels == before.pixels; ++i) {
            picture = observer_->settled_picture(window);
        }
        EXPECT_TRUE(c.notches_down == 0 || picture.pixels != before.pixels) << c.name;
        expect_row(picture, 0, c.above, " rows above", c.name);
        expect_row(picture, rows - 1, c.below, " more rows", c.name);
        const WindowFacts facts = observer_->facts(window);
        EXPECT_EQ(facts.x, placed.x) << c.name;
        EXPECT_EQ(facts.y, placed.y) << c.name;
        EXPECT_EQ(facts.width, placed.width) << c.name;
        EXPECT_EQ(facts.height, placed.height) << c.name;
        ASSERT_FALSE(wait_quillpop(milliseconds(0)).has_value()) << c.name;
        before = picture;
    }
    const ButtonCounts reached = below.taken();
    EXPECT_EQ(reached.presses + reached.releases, 0);
    observer_->warp_pointer(pointer_x, pointer_y);
    const auto left = std::chrono::steady_clock::now();
    EXPECT_EQ(wait_quillpop(), 0);
    EXPECT_GE(seconds_since(left), 2.5);
    EXPECT_LE(seconds_since(left), 6.0);
    EXPECT_EQ(quillpop_stderr(), "");
}

}  // namespace
