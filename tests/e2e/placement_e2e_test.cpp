// Where the pop-up goes: a twentieth of the screen left of and above the pointer, kept on the
// screen at the sides, below the pointer near the top, on the screen's bottom when it fits on
// neither side, and placed anew at every Expose.
#include <gtest/gtest.h>

#include "popup_fixture.h"

namespace {

struct PlacementCase {
    const char *name;
    int pointer_x, pointer_y;
    int x, y;  // for the one-line entry of "run", 640 by 24
};

void PrintTo(const PlacementCase &c, std::ostream *out) {
    *out << c.name;
}

const PlacementCase cases[] = {
    {"Middle", 640, 512, 640 - offset_x_px, 512 - popup_height_px(1) - offset_y_px},
    {"LeftEdge", 30, 512, 0, 512 - popup_height_px(1) - offset_y_px},
    {"RightEdge", 1250, 512, screen_width_px - max_width_px,
     512 - popup_height_px(1) - offset_y_px},
    {"NearTop", 640, 40, 640 - offset_x_px, 40 + offset_y_px},
    {"TopLeftCorner", 0, 0, 0, offset_y_px},
    {"NearBottom", 900, 1020, screen_width_px - max_width_px,
     1020 - popup_height_px(1) - offset_y_px},
};

class Placement : public PopupTest, public ::testing::WithParamInterface<PlacementCase> {
  protected:
    Window show_at(const std::vector<std::string> &owner, int pointer_x, int pointer_y) {
        observer_->warp_pointer(pointer_x, pointer_y);
        return show(owner);
    }
};

TEST_P(Placement, BesideThePointer) {
    const PlacementCase &c = GetParam();
    Window window = show_at({"--text", "run"}, c.pointer_x, c.pointer_y);
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    WindowFacts facts = observer_->facts(window);
    EXPECT_EQ(facts.width, max_width_px);
    EXPECT_EQ(facts.height, popup_height_px(1));
    EXPECT_EQ(facts.x, c.x);
    EXPECT_EQ(facts.y, c.y);
    EXPECT_EQ(wait_quillpop(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Placement, ::testing::ValuesIn(cases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Placement, NarrowWindowAtRightEdgeEndsOnTheScreenEdge) {
    Window window = show_at({}, 1270, 600);
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    WindowFacts facts = observer_->facts(window);
    EXPECT_LT(facts.width, max_width_px);
    EXPECT_EQ(facts.x + facts.width, screen_width_px);
    EXPECT_EQ(facts.y, 600 - facts.height - offset_y_px);
    EXPECT_EQ(wait_quillpop(), 0);
}

// 70 entries, 990 pixels, fit neither above nor below the pointer: the window's bottom lies on
// the screen's bottom, and the window over the pointer.
TEST_F(Placement, TallArticleWithThePointerLowEndsOnTheScreensBottom) {
    constexpr int entries = 70;
    Window window = show_run_entries(entries, 640, 1000);
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    const WindowFacts facts = observer_->facts(window);
    EXPECT_EQ(facts.height, popup_height_px(entries));
    EXPECT_EQ(facts.x, 640 - offset_x_px);
    EXPECT_EQ(facts.y, screen_height_px - popup_height_px(entries));
    leave_for_the_left(window, facts, 1000);
    EXPECT_EQ(wait_quillpop(), 0);
}

// A server without RandR lists no monitors: the whole screen, as with one monitor.
class PlacementWithoutRandr : public Placement {
  protected:
    std::vector<std::string> server_arguments() const override { return {"-extension", "RANDR"}; }
};

TEST_F(PlacementWithoutRandr, TheWholeScreen) {
    Window window = show_at({"--text", "run"}, 1250, 512);
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    WindowFacts facts = observer_->facts(window);
    EXPECT_EQ(facts.width, max_width_px);
    EXPECT_EQ(facts.x, screen_width_px - max_width_px);
    EXPECT_EQ(facts.y, 512 - popup_height_px(1) - offset_y_px);
    EXPECT_EQ(wait_quillpop(), 0);
}

TEST_F(Placement, ExposeAfterThePointerMovedMovesTheWindow) {
    Window window = show_at({"--text", "run"}, 640, 512);
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    ASSERT_TRUE(observer_->wait_for_position(window, 640 - offset_x_px,
                                             512 - popup_height_px(1) - offset_y_px, popup_limit));
    observer_->warp_pointer(400, 700);
    observer_->expose(window);
    EXPECT_TRUE(observer_->wait_for_position(window, 400 - offset_x_px,
                                             700 - popup_height_px(1) - offset_y_px, popup_limit));
    EXPECT_EQ(wait_quillpop(), 0);
}

}  // namespace
