// On a screen that RandR 1.5 splits into monitors, the pop-up keeps to the monitor that holds
// the pointer: half its width, offsets of a twentieth of it, within its edges; on no monitor,
// to the whole screen. The server is Xorg with the dummy driver, split by xrandr.
#include <gtest/gtest.h>

#include <algorithm>

#include "peers.h"
#include "popup_fixture.h"

namespace {

struct Monitor {
    const char *name;
    int x, y, width, height;
};

struct MonitorLayout {
    int screen_width, screen_height;
    std::vector<Monitor> monitors;
};

const MonitorLayout side_by_side{
    2560, 1024, {{"left", 0, 0, 1280, 1024}, {"right", 1280, 0, 1280, 1024}}};
// The lower monitor is narrower: right of it, below the upper one, lies no monitor.
const MonitorLayout stacked{
    1920, 2104, {{"upper", 0, 0, 1920, 1080}, {"lower", 0, 1080, 1280, 1024}}};
const MonitorLayout unequal_heights{
    2560, 1024, {{"left", 0, 0, 1280, 1024}, {"right", 1280, 0, 1280, 768}}};
const MonitorLayout one_monitor{1280, 1024, {{"only", 0, 0, 1280, 1024}}};
// Monitors that the pop-up cannot keep to as they are listed: too small for a window of half
// their width and a tenth of their height, larger than the screen, or partly off it.
const MonitorLayout one_pixel{1280, 1024, {{"dot", 600, 500, 1, 1}}};
const MonitorLayout nine_rows{1280, 1024, {{"strip", 0, 500, 1280, 9}}};
const MonitorLayout larger_than_the_screen{1280, 1024, {{"huge", 0, 0, 2560, 2048}}};
const MonitorLayout half_off_the_screen{1280, 1024, {{"half", 640, 0, 1280, 1024}}};

struct MonitorCase {
    const char *name;
    const MonitorLayout *layout;
    int pointer_x, pointer_y;
    int entries;  // one-line entries of "run"
    int x, y, width;
};

void PrintTo(const MonitorCase &c, std::ostream *out) {
    *out << c.name;
}

const MonitorCase cases[] = {
    {"SideBySideLeftOfTheSeam", &side_by_side, 1250, 512, 1, 640, 437, 640},
    {"SideBySideRightOfTheSeam", &side_by_side, 1300, 512, 1, 1280, 437, 640},
    {"LowerNarrowerMonitorNearItsTop", &stacked, 1000, 1100, 1, 640, 1151, 640},
    {"UpperWiderMonitorAtItsRightEdge", &stacked, 1900, 100, 1, 960, 22, 960},
    {"OnNoMonitorTheWholeScreen", &stacked, 1600, 1500, 1, 960, 1371, 960},
    {"ShorterMonitor", &unequal_heights, 1400, 700, 1, 1336, 638, 640},
    {"TallerMonitor", &unequal_heights, 300, 1000, 1, 236, 925, 640},
    {"OneMonitorMiddle", &one_monitor, 640, 512, 1, 576, 437, 640},
    {"OneMonitorRightEdge", &one_monitor, 1250, 512, 1, 640, 437, 640},
    // 710 pixels fit neither above nor below the pointer: right of it, from the monitor's top.
    {"TallArticlePointerLow", &unequal_heights, 1400, 700, 50, 1464, 0, 640},
    // 850 pixels are taller than the monitor: cut to its 53 rows, 752 pixels.
    {"ArticleTallerThanTheMonitor", &unequal_heights, 1400, 700, 60, 1464, 0, 640},
    // Near the seam, right of the pointer lies the other monitor: left of it instead.
    {"TallArticleAtTheSeam", &side_by_side, 1250, 512, 120, 542, 0, 640},
    {"OnePixelMonitorTheWholeScreen", &one_pixel, 600, 500, 1, 536, 425, 640},
    {"NineRowMonitorTheWholeScreen", &nine_rows, 640, 504, 1, 576, 429, 640},
    {"MonitorLargerThanTheScreenCutToIt", &larger_than_the_screen, 1250, 512, 1, 640, 437, 640},
    {"MonitorHalfOffTheScreenCutToIt", &half_off_the_screen, 1250, 512, 1, 960, 437, 320},
};

// The whole rows that the pointer's monitor holds on the screen, with the border of 2 above and
// below; a monitor too small for a pop-up of half its width and a tenth of its height gives the
// whole screen.
int tallest_popup_px(const MonitorCase &c) {
    int height = c.layout->screen_height;
    for (const Monitor &m : c.layout->monitors) {
        if (c.pointer_x >= m.x && c.pointer_x < m.x + m.width && c.pointer_y >= m.y &&
            c.pointer_y < m.y + m.height) {
            const int width = std::min(m.x + m.width, c.layout->screen_width) - std::max(m.x, 0);
            const int on_screen =
                std::min(m.y + m.height, c.layout->screen_height) - std::max(m.y, 0);
            if (width >= 2 && on_screen >= 10) height = on_screen;
            break;
        }
    }
    return popup_height_px((height - 4 - popup_height_px(0)) / 14);
}

// Millimetres at 96 dots per inch.
std::string physical(int px) {
    return std::to_string(px * 254 / 960);
}

// As xrandr --setmonitor takes it: width/mm x height/mm + x + y.
std::string geometry(const Monitor &m) {
    return std::to_string(m.width) + "/" + physical(m.width) + "x" + std::to_string(m.height) +
           "/" + physical(m.height) + "+" + std::to_string(m.x) + "+" + std::to_string(m.y);
}

class Monitors : public PopupTest, public ::testing::WithParamInterface<MonitorCase> {
  protected:
    void SetUp() override {
        REQUIRE_PEER(dummy_xorg_installed(), "Xorg with the dummy video driver",
                     "xserver-xorg-core and xserver-xorg-video-dummy");
        REQUIRE_PROGRAM("xrandr", "x11-xserver-utils");
        PopupTest::SetUp();
    }
    XServerCommand server_command() const override { return dummy_xorg_command(temp_.path()); }

    // The dummy output goes off, so that only the monitors set here are listed.
    void split(const MonitorLayout &layout) {
        const std::string size =
            std::to_string(layout.screen_width) + "x" + std::to_string(layout.screen_height);
        SpawnSpec spec;
        spec.path = find_program("xrandr");
        spec.argv = {"xrandr", "--output", "DUMMY0", "--off", "--fb", size};
        for (const Monitor &m : layout.monitors) {
            spec.argv.insert(spec.argv.end(), {"--setmonitor", m.name, geometry(m), "none"});
        }
        spec.environment = {"DISPLAY=" + server_->display_name()};
        spec.stderr_path = temp_.file("xrandr.stderr");
        ASSERT_EQ(ChildProcess(spec).wait_for(popup_limit), 0) << read_file(spec.stderr_path);
    }
};

TEST_P(Monitors, ThePopupKeepsToThePointersMonitor) {
    const MonitorCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(split(*c.layout));
    Window window = show_run_entries(c.entries, c.pointer_x, c.pointer_y);
    ASSERT_NE(window, static_cast<Window>(None)) << quillpop_stderr();
    const WindowFacts facts = observer_->facts(window);
    EXPECT_EQ(facts.width, c.width);
    EXPECT_EQ(facts.height, std::min(popup_height_px(c.entries), tallest_popup_px(c)));
    EXPECT_EQ(facts.x, c.x);
    EXPECT_EQ(facts.y, c.y);
    leave_for_the_left(window, facts, c.pointer_y);
    EXPECT_EQ(wait_quillpop(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Monitors, ::testing::ValuesIn(cases),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
