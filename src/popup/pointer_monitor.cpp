// The pointer's position on the root window and the monitors that RandR lists.
#include "popup/pointer_monitor.h"

#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <vector>

namespace {

// A server without RandR 1.5 lists no monitors, and the whole screen is the one area.
std::vector<ScreenArea> listed_monitors(Display *display, Window root) {
    int event_base = 0;
    int error_base = 0;
    int major_version = 0;
    int minor_version = 0;
    // The order matters: both version numbers stay 0 until XRRQueryVersion fills them in, so they
    // are compared last.
    if (XRRQueryExtension(display, &event_base, &error_base) == 0 ||
        XRRQueryVersion(display, &major_version, &minor_version) == 0 ||
        !randr_lists_monitors(major_version, minor_version)) {
        return {};
    }
    int count = 0;
    // True leaves out inactive monitors. The array is Xlib's allocation, so its rectangles are
    // copied out before it is freed.
    XRRMonitorInfo *monitors = XRRGetMonitors(display, root, True, &count);
    std::vector<ScreenArea> areas;
    // A negative count converted to size_t would be huge and make reserve throw; clamped to 0, it
    // gives an empty list, as the loop does not run either.
    areas.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        areas.push_back({monitors[i].x, monitors[i].y, monitors[i].width, monitors[i].height});
    }
    if (monitors != nullptr) XRRFreeMonitors(monitors);
    return areas;
}

}  // namespace

PointerPlace query_pointer_place(Display *display, int32_t screen) {
    const Window root_window = RootWindow(display, screen);
    Window root = None;
    Window child = None;
    int root_x = 0;
    int root_y = 0;
    int window_x = 0;
    int window_y = 0;
    unsigned int mask = 0;
    XQueryPointer(display, root_window, &root, &child, &root_x, &root_y, &window_x, &window_y,
                  &mask);
    const ScreenArea screen_area{0, 0, DisplayWidth(display, screen),
                                 DisplayHeight(display, screen)};
    // The pointer and the monitors are both measured from the root window's origin, so they
    // compare directly; an empty list makes pointer_area return screen_area.
    return {root_x, root_y,
            pointer_area(listed_monitors(display, root_window), root_x, root_y, screen_area)};
}
