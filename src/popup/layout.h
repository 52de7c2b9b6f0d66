// Where each piece of the result lines goes, and where the pop-up goes: pure, no X.
#pragma once
#include <cstdint>
#include <vector>

#include "lookup/result_entry.h"
#include "popup/monitor_area.h"
#include "popup/popup_geometry.h"
#include "popup/window_size.h"

// The pop-up keeps this part of its area's width and height between itself and the pointer: 1/20.
constexpr int32_t pointer_gap_denominator = 20;

// Width in pixels of count bytes; count may be 0.
using MeasureText = int32_t (*)(void *context, const char *bytes, int32_t count);

enum class PieceColour { headword, body };

struct DrawPiece {
    int32_t x;
    int32_t baseline;
    const char *bytes;
    int32_t count;
    PieceColour colour;
};

struct PopupLayout {
    std::vector<DrawPiece> pieces;
    PopupSize size;
};

struct PopupPosition {
    int32_t x;
    int32_t y;
};

struct PopupFrame {
    PopupPosition position;
    PopupSize size;
};

PopupLayout layout_results(const ResultEntry *results, const PopupGeometry &geometry,
                           int32_t max_width, int32_t base_height, MeasureText measure,
                           void *context);
// Beside the pointer within area, and never over it: at most as tall as the area, left of the
// pointer and above it, or below it near the top. A window that fits neither way goes to the
// pointer's right or left, whichever side has room for it, top on the area's top; narrower
// than laid out when neither side has, and then to be laid out again at that width.
PopupFrame frame_popup(PopupSize laid_out, int32_t pointer_x, int32_t pointer_y, ScreenArea area,
                       const PopupGeometry &geometry);
