// Which monitor the pop-up keeps to.
#include "popup/monitor_area.h"

#include <algorithm>

namespace {

// Chooses the rectangle the pop-up must stay in by a first-match search over the monitors, after a
// version test that compares the minor number only when the major numbers are equal.
constexpr int32_t monitors_major_version = 1;
constexpr int32_t monitors_minor_version = 5;

bool holds(ScreenArea area, int32_t x, int32_t y) {
    // Right and bottom edges are exclusive: with x 0 and width 1920, 1919 is inside and 1920 is
    // not.
    return x >= area.x && x - area.x < area.width && y >= area.y && y - area.y < area.height;
}

}  // namespace

bool randr_lists_monitors(int32_t major_version, int32_t minor_version) {
    return major_version > monitors_major_version ||
           (major_version == monitors_major_version && minor_version >= monitors_minor_version);
}

ScreenArea pointer_area(const std::vector<ScreenArea> &monitors, int32_t pointer_x,
                        int32_t pointer_y, ScreenArea screen) {
    const auto found = std::find_if(monitors.begin(), monitors.end(), [&](ScreenArea monitor) {
        return holds(monitor, pointer_x, pointer_y);
    });
    return found == monitors.end() ? screen : *found;
}
