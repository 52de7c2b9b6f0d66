// Draws the laid-out result lines and moves the pop-up beside the pointer.
#include "popup/result_view.h"

#include <algorithm>
#include <optional>
#include <string>

#include "popup/colour_pixel.h"
#include "popup/layout.h"
#include "popup/pointer_monitor.h"
#include "popup/scroll_view.h"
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

// The rows that any glyph of the font set may cover around its baseline.
GlyphRows glyph_rows(XFontSet font_set) {
    const XRectangle &extent = XExtentsOfFontSet(font_set)->max_logical_extent;
    return {std::min<int32_t>(0, extent.y), extent.height};
}

void draw_text(Display *display, Window window, XFontSet font_set, GC gc, int32_t baseline,
               const std::string &text) {
    XmbDrawString(display, window, font_set, gc, headword_x_px, baseline, text.data(),
                  static_cast<int>(text.size()));
}

// Only what can be seen is drawn: in a UTF-8 locale the X library sends one request for each
// character, and a long article has most of its lines below the screen's edge.
void draw_pieces(Display *display, int32_t screen, Window window, XFontSet font_set, GC gc,
                 const PopupLayout &layout, const PopupFrame &frame, const ScrollView &view) {
    // A colour that cannot be had is drawn in the screen's black.
    const unsigned long black = BlackPixel(display, screen);
    const unsigned long headword_pixel = colour_pixel(display, screen, headword_colour, black);
    const unsigned long body_pixel = colour_pixel(display, screen, body_colour, black);
    const GlyphRows glyphs = glyph_rows(font_set);
    const VisibleRows rows =
        visible_rows(frame.position, frame.size, DisplayHeight(display, screen));
    for (const DrawPiece &piece : layout.pieces) {
        const std::optional<int32_t> baseline = shown_baseline(view, piece.baseline);
        // What lies below the window is never seen, and a baseline past the protocol's 16 bits
        // would wrap round and land on the first lines.
        if (!baseline || *baseline > frame.size.height || !piece_visible(*baseline, rows, glyphs)) {
            continue;
        }
        XSetForeground(display, gc,
                       piece.colour == PieceColour::headword ? headword_pixel : body_pixel);
        XmbDrawString(display, window, font_set, gc, piece.x, *baseline, piece.bytes, piece.count);
    }
    XSetForeground(display, gc, body_pixel);
    if (view.lines_above > 0) {
        draw_text(display, window, font_set, gc, first_baseline_px,
                  rows_above_mark(view.lines_above));
    }
    if (view.lines_below > 0) {
        draw_text(display, window, font_set, gc, bottom_mark_baseline(view),
                  more_rows_mark(view.lines_below));
    }
}

ScrollView view_of(const PopupLayout &layout, const ShownRows &shown, int32_t first_line) {
    return scroll_view(rows_of_height(layout.size.height), rows_of_height(shown.frame.size.height),
                       first_line);
}

// A window too tall for either side of the pointer that goes beside it narrower breaks its
// lines at its own width.
PopupLayout frame_layout(const ResultEntry *results, int32_t max_width, int32_t base_height,
                         FontContext &context, PointerPlace pointer, ShownRows &shown) {
    PopupLayout layout =
        layout_results(results, max_width, base_height, measure_with_font_set, &context);
    shown.layout_width = max_width;
    shown.frame = frame_popup(window_size(layout.size), pointer.x, pointer.y, pointer.area);
    if (shown.frame.size.width < window_size(layout.size).width) {
        shown.layout_width = shown.frame.size.width;
        layout = layout_results(results, shown.layout_width, base_height, measure_with_font_set,
                                &context);
        shown.frame = frame_popup(window_size(layout.size), pointer.x, pointer.y, pointer.area);
    }
    return layout;
}

}  // namespace

void show_results(Display *display, int32_t screen, Window window, XFontSet font_set, GC gc,
                  int32_t max_width, int32_t base_height, const ResultEntry *results,
                  ShownRows &shown) {
    FontContext context{font_set};
    const PopupLayout layout = frame_layout(results, max_width, base_height, context,
                                            query_pointer_place(display, screen), shown);
    const ScrollView view = view_of(layout, shown, shown.first_line);
    shown.first_line = view.first_line;
    if (results != nullptr) {
        draw_pieces(display, screen, window, font_set, gc, layout, shown.frame, view);
    }
    const PopupFrame &frame = shown.frame;
    XMoveResizeWindow(display, window, frame.position.x, frame.position.y,
                      static_cast<unsigned>(frame.size.width),
                      static_cast<unsigned>(frame.size.height));
    XMapWindow(display, window);
    XFlush(display);
}

void scroll_results(Display *display, int32_t screen, Window window, XFontSet font_set, GC gc,
                    const ResultEntry *results, ShownRows &shown, ScrollDirection direction) {
    FontContext context{font_set};
    const PopupLayout layout =
        layout_results(results, shown.layout_width, 0, measure_with_font_set, &context);
    const ScrollView before = view_of(layout, shown, shown.first_line);
    const ScrollView after = view_of(layout, shown, notch_first_line(before, direction));
    if (after.first_line == before.first_line) return;
    shown.first_line = after.first_line;
    XClearWindow(display, window);
    draw_pieces(display, screen, window, font_set, gc, layout, shown.frame, after);
    XFlush(display);
}

void clear_results(Display *display, Window window) {
    XClearWindow(display, window);
}
