// The colours of the pop-up's text, and a 16-bit RGB colour turned into a pixel of the screen's
// default colormap.
#pragma once
#include <X11/Xlib.h>

#include <cstdint>

struct Rgb16 {
    unsigned short red, green, blue;
};

constexpr Rgb16 headword_colour{65025, 0, 0};
constexpr Rgb16 body_colour{0, 0, 32640};

// A colour that cannot be allocated is drawn with the given fallback pixel instead.
unsigned long colour_pixel(Display *display, int32_t screen, Rgb16 rgb, unsigned long fallback);
