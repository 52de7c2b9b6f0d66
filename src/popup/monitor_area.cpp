// Which monitor the pop-up keeps to.
#include "popup/monitor_area.h"

#include <algorithm>

#include "popup/window_size.h"

namespace {

// Chooses the rectangle the pop-up is kept in. pointer_area takes the first monitor that holds
// accepts, cuts it with on_screen and keeps it only if fits_popup agrees; otherwise the caller's
// screen comes back unchanged.
constexpr int32_t monitors_major_version = 1;
constexpr int32_t monitors_minor_version = 5;

bool holds(ScreenArea area, int32_t x, int32_t y) {
    // The right and bottom edges are exclusive: with monitors at x 0 and 1920, the first 1920
    // wide, pixel 1920 belongs to the second alone.
    return x >= area.x && x - area.x < area.width && y >= area.y && y - area.y < area.height;
}

// A monitor may be listed larger than the screen, or partly off it.
ScreenArea on_screen(ScreenArea monitor, ScreenArea screen) {
    const int64_t left = std::max(monitor.x, screen.x);
    const int64_t top = std::max(monitor.y, screen.y);
    // Summed in 64 bits, since position plus size may exceed int32_t.
    const int64_t right =
        std::min(int64_t{monitor.x} + monitor.width, int64_t{screen.x} + screen.width);
    const int64_t bottom =
        std::min(int64_t{monitor.y} + monitor.height, int64_t{screen.y} + screen.height);
    return {static_cast<int32_t>(left), static_cast<int32_t>(top),
            static_cast<int32_t>(std::max<int64_t>(right - left, 0)),
            static_cast<int32_t>(std::max<int64_t>(bottom - top, 0))};
}

bool fits_popup(ScreenArea area) {
    // Integer division of a smaller side by its divisor would give 0.
    return area.width >= max_width_divisor && area.height >= base_height_divisor;
}

}  // namespace

bool randr_lists_monitors(int32_t major_version, int32_t minor_version) {
    // A higher major version passes whatever its minor: 2.0 passes, 1.4 fails.
    return major_version > monitors_major_version ||
           (major_version == monitors_major_version && minor_version >= monitors_minor_version);
}

ScreenArea pointer_area(const std::vector<ScreenArea> &monitors, int32_t pointer_x,
                        int32_t pointer_y, ScreenArea screen) {
    const auto found = std::find_if(monitors.begin(), monitors.end(), [&](ScreenArea monitor) {
        return holds(monitor, pointer_x, pointer_y);
    });
    if (found == monitors.end()) return screen;
    const ScreenArea area = on_screen(*found, screen);
    return fits_popup(area) ? area : screen;
}
