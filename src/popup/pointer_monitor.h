// Where the pointer is and which monitor holds it, as the server tells.
#pragma once
#include <X11/Xlib.h>

#include <cstdint>

#include "popup/monitor_area.h"

struct PointerPlace {
    int32_t x;
    int32_t y;
    ScreenArea area;  // the monitor that holds the pointer, or the whole screen
};

PointerPlace query_pointer_place(Display *display, int32_t screen);
