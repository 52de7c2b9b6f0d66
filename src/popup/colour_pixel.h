// Turns a 16-bit RGB colour into a pixel of the screen's default colormap.
#pragma once
#include <X11/Xlib.h>

#include <cstdint>

struct Rgb16 {
    unsigned short red, green, blue;
};

// A colour that cannot be allocated is drawn with the given fallback pixel instead.
unsigned long colour_pixel(Display *display, int32_t screen, Rgb16 rgb, unsigned long fallback);
