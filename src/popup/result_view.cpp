// Draws the laid-out result lines and moves the pop-up beside the pointer.
#include "popup/result_view.h"

#include <algorithm>

#include "popup/colour_pixel.h"
#include "popup/layout.h"
#include "popup/pointer_monitor.h"
#include "popup/visible_rows.h"

namespace {

constexpr Rgb16 headword_colour{65025, 0, 0};
constexpr Rgb16 body_colour{0, 0, 32640};

struct FontContext {
    XFontSet font_set;
};

int32_t measure_with_font_set(void *context, const char *bytes, int32_t count) {
    if (count == 0) return 0;
    return XmbTextEscapement(static_cast<FontContext *>(context)->font_set, bytes, count);
}

// What lies below the window is never seen, and a baseline past the protocol's 16 bits would
// wrap round and land on the first lines.
bool piece_within_height(const DrawPiece &piece, int32_t height) {
    return piece.baseline <= height;
}

// The rows that any glyph of the font set may cover around its baseline.
GlyphRows glyph_rows(XFontSet font_set) {
    const XRectangle &extent = XExtentsOfFontSet(font_set)->max_logical_extent;
    return {std::min<int32_t>(0, extent.y), extent.height};
}

// Only what can be seen is drawn: in a UTF-8 locale the X library sends one request for each
// character, and a long article has most of its lines below the screen's edge.
void draw_pieces(Display *display, int32_t screen, Window window, XFontSet font_set, GC gc,
                 const PopupLayout &layout, int32_t height, VisibleRows rows) {
    // A colour that cannot be had is drawn in the screen's black.
    const unsigned long black = BlackPixel(display, screen);
    const unsigned long headword_pixel = colour_pixel(display, screen, headword_colour, black);
    const unsigned long body_pixel = colour_pixel(display, screen, body_colour, black);
    const GlyphRows glyphs = glyph_rows(font_set);
    for (const DrawPiece &piece : layout.pieces) {
        if (!piece_within_height(piece, height) || !piece_visible(piece.baseline, rows, glyphs)) {
            continue;
        }
        XSetForeground(display, gc,
                       piece.colour == PieceColour::headword ? headword_pixel : body_pixel);
        XmbDrawString(display, window, font_set, gc, piece.x, piece.baseline, piece.bytes,
                      piece.count);
    }
    XSetForeground(display, gc, body_pixel);
}

}  // namespace

void show_results(Display *display, int32_t screen, Window window, XFontSet font_set, GC gc,
                  int32_t max_width, int32_t base_height, const ResultEntry *results) {
    FontContext context{font_set};
    const PopupLayout layout =
        layout_results(results, max_width, base_height, measure_with_font_set, &context);
    const PopupSize size = window_size(layout.size);
    const PointerPlace pointer = query_pointer_place(display, screen);
    const PopupPosition position = place_popup(size, pointer.x, pointer.y, pointer.area);
    if (results != nullptr) {
        const VisibleRows rows = visible_rows(position, size, DisplayHeight(display, screen));
        draw_pieces(display, screen, window, font_set, gc, layout, size.height, rows);
    }
    XMoveResizeWindow(display, window, position.x, position.y, static_cast<unsigned>(size.width),
                      static_cast<unsigned>(size.height));
    XMapWindow(display, window);
    XFlush(display);
}

void clear_results(Display *display, Window window) {
    XClearWindow(display, window);
}
