// Allocates the pop-up's colours in the screen's default colormap.
#include "popup/colour_pixel.h"

unsigned long colour_pixel(Display *display, int32_t screen, Rgb16 rgb, unsigned long fallback) {
    XColor colour{};
    colour.red = rgb.red;
    colour.green = rgb.green;
    colour.blue = rgb.blue;
    if (XAllocColor(display, DefaultColormap(display, screen), &colour) == 0) return fallback;
    return colour.pixel;
}
