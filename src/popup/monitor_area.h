// The part of the screen the pop-up keeps to: the monitor that holds the pointer, or the whole
// screen. Pure, no X.
#pragma once
#include <cstdint>
#include <vector>

// A rectangle of the root window: a monitor, or the whole screen.
struct ScreenArea {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// Whether a server of this RandR version lists its monitors.
bool randr_lists_monitors(int32_t major_version, int32_t minor_version);
// The first of the monitors that holds the pointer, cut to the screen; the whole screen when
// none does or what is left of it is too small for the pop-up.
ScreenArea pointer_area(const std::vector<ScreenArea> &monitors, int32_t pointer_x,
                        int32_t pointer_y, ScreenArea screen);
