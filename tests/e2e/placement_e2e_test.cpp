// Where the pop-up goes: a twentieth of the screen left of and above the pointer, kept on the
// screen at the sides, below the pointer near the top, beside the pointer from the screen's top
// when it fits on neither side, and placed anew at every Expose.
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

struct TallCase {
    const char *name;
    int entries;  // one-line entries of "run"
    int pointer_x, pointer_y;
    int x, width, height;  // the window's top is the screen's
};

// Neither 70 entries (990 pixels) nor 120 (1690, cut to the 72 rows of 1018 pixels that the
// screen holds with the border) fit above or below the pointer: the window goes beside it, from
// the screen's top, narrower when neither side has room for 640 pixels and the border. It never
// covers the pointer, so it ends by itself.
const TallCase tall_cases[] = {
    {"PointerLow", 70, 640, 1000, 640 + offset_x_px, 572, popup_height_px(70)},
    {"PointerInTheMiddle", 120, 640, 512, 640 + offset_x_px, 572, popup_height_px(72)},
    {"PointerRightLeftOfIt", 120, 1100, 512, 1100 - offset_x_px - 4 - max_width_px, max_width_px,
     popup_height_px(72)},
};

TEST_F(Placement, TallArticleGoesBesideThePointerAndEndsByItself) {
    for (const TallCase &c : tall_cases) {
        observer_->forget_windows();
        Window window = show_run_entries(c.entries, c.pointer_x, c.pointer_y);
        ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
        ASSERT_GT(observer_->settled_picture(window, popup_height_px(1)).width, 0) << c.name;
        const auto shown = std::chrono::steady_clock::now();
        const WindowFacts facts = observer_->facts(window);
        EXPECT_EQ(facts.x, c.x) << c.name;
        EXPECT_EQ(facts.y, 0) << c.name;
        EXPECT_EQ(facts.width, c.width) << c.name;
        EXPECT_EQ(facts.height, c.height) << c.name;
        EXPECT_TRUE(c.pointer_x < facts.x || c.pointer_x >= facts.x + facts.width + 4) << c.name;
        EXPECT_EQ(wait_quillpop(), 0) << c.name;
        EXPECT_LT(seconds_since(shown), 4.5) << c.name;
        owner_->stop();
    }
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
