// The pop-up window's size rules: its bounds on a screen, and the size the server is sent.
// Pure, no X.
#pragma once
#include <cstdint>

#include "popup/popup_geometry.h"

// The server keeps window sizes in 16 bits and refuses 0; its coordinates are signed 16-bit.
constexpr int32_t largest_window_side_px = 32767;
constexpr int32_t smallest_window_side_px = 1;
// Of the area's width and height: the width past which a line breaks, and the height before
// anything is laid out. An area smaller than these is too small for a window.
constexpr int32_t max_width_divisor = 2;
constexpr int32_t base_height_divisor = 10;

struct PopupSize {
    int32_t width;
    int32_t height;
};

// The width past which a line breaks, half the screen's, at least 1.
int32_t popup_max_width(int32_t screen_width);
// The height of the window before anything is laid out, a tenth of the screen's, at least 1.
int32_t popup_base_height(int32_t screen_height);
// The laid-out size cut to what the server accepts: the lines past it are not seen; never 0.
PopupSize window_size(PopupSize laid_out);
// The lines of text that a window of this inside height holds whole.
int32_t rows_of_height(int32_t height_px, const PopupGeometry &geometry);
// The tallest window that lies whole, border and all, on an area this high, and whose rows of
// text are all whole; the rows past it are reached with the wheel.
int32_t popup_height_limit(int32_t area_height, const PopupGeometry &geometry);
