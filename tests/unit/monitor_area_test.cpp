// Which part of the screen the pop-up keeps to: the monitor under the pointer, or the screen.
#include <gtest/gtest.h>

#include <vector>

#include "popup/monitor_area.h"

namespace {

struct VersionCase {
    int32_t major, minor;
    bool lists;
};

TEST(RandrListsMonitors, FromVersionOneFiveOn) {
    // The major number decides first: 2.0 lists monitors although its minor number is below 5.
    const VersionCase cases[] = {
        {0, 0, false}, {1, 0, false}, {1, 4, false}, {1, 5, true}, {1, 6, true}, {2, 0, true},
    };
    for (const VersionCase &c : cases) {
        EXPECT_EQ(randr_lists_monitors(c.major, c.minor), c.lists) << c.major << "." << c.minor;
    }
}

// The monitors are in the order listed, which matters when two overlap; pointer and areas share
// the screen's coordinates.
struct AreaCase {
    const char *name;
    std::vector<ScreenArea> monitors;
    int32_t pointer_x, pointer_y;
    ScreenArea area;
};

TEST(PointerArea, TheMonitorThatHoldsThePointerOrTheScreen) {
    constexpr ScreenArea screen{0, 0, 2560, 1024};
    constexpr ScreenArea left{0, 0, 1280, 1024};
    constexpr ScreenArea right{1280, 0, 1280, 768};
    const std::vector<ScreenArea> pair{left, right};
    // Right and bottom edges are outside: x 1279 is on the left monitor, 1280 on the right one. A
    // monitor is cut to the screen before its size is judged: from 2000 only 2560 - 2000 = 560
    // columns remain, and from 2559 a single one, under the minimum of 2, so the whole screen is
    // used. The far case adds 2147483000 twice, which passes the 32-bit limit of 2147483647, so a
    // sum kept in 32 bits would misplace the edge.
    const AreaCase cases[] = {
        {"no monitors", {}, 100, 100, screen},
        {"one monitor", {screen}, 2000, 1000, screen},
        {"left of the seam", pair, 1279, 500, left},
        {"right of the seam", pair, 1280, 500, right},
        {"last row of the shorter", pair, 2000, 767, right},
        {"below the shorter: on none", pair, 2000, 768, screen},
        {"the right edge is outside", {left}, 1280, 0, screen},
        {"overlapping: the first listed", {right, {1280, 0, 640, 480}}, 1300, 10, right},
        {"an empty monitor holds nothing", {{0, 0, 0, 0}}, 0, 0, screen},
        {"narrower than 2 px: the screen", {{100, 0, 1, 1024}}, 100, 10, screen},
        {"shorter than 10 px: the screen", {{0, 500, 1280, 9}}, 10, 500, screen},
        {"2 by 10 px is enough", {{100, 500, 2, 10}}, 100, 500, {100, 500, 2, 10}},
        {"larger than the screen: the screen", {{0, 0, 4000, 3000}}, 2000, 1000, screen},
        {"partly off the right: what is on it",
         {{2000, 0, 1280, 1024}},
         2100,
         10,
         {2000, 0, 560, 1024}},
        {"partly off the top left", {{-640, -512, 1280, 1024}}, 10, 10, {0, 0, 640, 512}},
        {"off all but 1 px: the screen", {{2559, 0, 1280, 1024}}, 2559, 10, screen},
        {"far off, past 32 bits when added",
         {{2147483000, 0, 2147483000, 10}},
         2147483001,
         5,
         screen},
    };
    for (const AreaCase &c : cases) {
        // The screen serves twice, as the bounds a monitor is cut to and as the answer when no
        // monitor will do, so an expected area equal to it may come from either.
        const ScreenArea area = pointer_area(c.monitors, c.pointer_x, c.pointer_y, screen);
        EXPECT_EQ(area.x, c.area.x) << c.name;
        EXPECT_EQ(area.y, c.area.y) << c.name;
        EXPECT_EQ(area.width, c.area.width) << c.name;
        EXPECT_EQ(area.height, c.area.height) << c.name;
    }
}

}  // namespace
