// The window's bounds on a screen, and the size sent to the server for lists of any length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "popup/layout.h"
#include "popup/window_size.h"

namespace {

int32_t one_px_a_byte(void *, const char *, int32_t count) {
    return count;
}

struct ScreenCase {
    int32_t screen_width, screen_height;
    int32_t max_width, base_height;
};

// Never 0: the server refuses a window of no width or height.
TEST(WindowBounds, HalfTheScreenWideAndATenthOfItHigh) {
    const ScreenCase cases[] = {
        {1280, 1024, 640, 102}, {1920, 1080, 960, 108}, {1366, 768, 683, 76},
        {641, 19, 320, 1},      {1, 9, 1, 1},           {65535, 65535, 32767, 6553},
    };
    for (const ScreenCase &c : cases) {
        EXPECT_EQ(popup_max_width(c.screen_width), c.max_width) << c.screen_width;
        EXPECT_EQ(popup_base_height(c.screen_height), c.base_height) << c.screen_height;
    }
}

struct LimitCase {
    int32_t area_height;
    int32_t rows;
    int32_t limit;
};

// Whole rows of 14 pixels after the first 10, and the border of 2 above and below.
TEST(WindowBounds, AtMostAsTallAsTheMonitorInWholeRows) {
    const LimitCase cases[] = {
        {1024, 72, 1018}, {768, 53, 752}, {756, 53, 752}, {755, 52, 738}, {1080, 76, 1074},
    };
    for (const LimitCase &c : cases) {
        EXPECT_EQ(popup_height_limit(c.area_height, plain_geometry), c.limit) << c.area_height;
        EXPECT_EQ(rows_of_height(c.limit, plain_geometry), c.rows) << c.area_height;
        EXPECT_LE(c.limit + 2 * plain_geometry.border_px, c.area_height) << c.area_height;
    }
    EXPECT_EQ(rows_of_height(24, plain_geometry), 1);
    EXPECT_EQ(rows_of_height(37, plain_geometry), 1);
    EXPECT_EQ(rows_of_height(38, plain_geometry), 2);
}

struct SizeCase {
    PopupSize laid_out;
    PopupSize window;
};

TEST(WindowSize, KeepsWhatTheServerAcceptsAndCutsTheRest) {
    const SizeCase cases[] = {
        {{640, 24}, {640, 24}},
        {{24, 102}, {24, 102}},
        {{640, 32767}, {640, 32767}},
        {{640, 32768}, {640, 32767}},
        {{640, 10 + 14 * 23405}, {640, 32767}},
        {{40000, 38}, {32767, 38}},
        {{0, 0}, {1, 1}},
    };
    for (const SizeCase &c : cases) {
        const PopupSize window = window_size(c.laid_out);
        EXPECT_EQ(window.width, c.window.width) << c.laid_out.width << "x" << c.laid_out.height;
        EXPECT_EQ(window.height, c.window.height) << c.laid_out.width << "x" << c.laid_out.height;
    }
}

// 23405 lines are 327680 pixels, five times 65536: sent as they are, the server would read a
// height of 0 and refuse the request, which ended the run with an X error.
TEST(WindowSize, ADictionaryOfManyLinesStillGivesAWindow) {
    std::string text = "run x ";
    std::vector<ResultEntry> entries(23405);
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i] = {static_cast<int32_t>(text.size()), 3, text.data(),
                      i + 1 < entries.size() ? &entries[i + 1] : nullptr};
    }
    const PopupLayout layout =
        layout_results(entries.data(), plain_geometry, 640, 102, one_px_a_byte, nullptr);
    ASSERT_EQ(layout.size.height, 10 + 14 * 23405);
    const PopupSize window = window_size(layout.size);
    EXPECT_EQ(window.height, largest_window_side_px);
    EXPECT_EQ(window.width, 640);
}

}  // namespace
