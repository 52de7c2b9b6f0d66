// Draws the laid-out result lines and moves the pop-up beside the pointer.
#include "popup/result_view.h"

#include <optional>
#include <string>

#include "popup/layout.h"
#include "popup/pointer_monitor.h"
#include "popup/scroll_view.h"
#include "popup/visible_rows.h"

namespace {

// A mark's text in the body colour at the headword's x; the face reads it while it is drawn.
void draw_mark(Display *display, Window window, GC gc, const TextFace &face, const TextPen &pen,
               int32_t baseline, const std::string &text) {
    const DrawPiece mark{face.geometry.headword_x_px, baseline, text.data(),
                         static_cast<int32_t>(text.size()), PieceColour::body};
    draw_face_piece(display, window, gc, face, pen, mark);
}

// Only what can be seen is drawn: in a UTF-8 locale the X library sends one request for each
// character, and a long article has most of its lines below the screen's edge.
void draw_pieces(Display *display, int32_t screen, Window window, const TextFace &face, GC gc,
                 const PopupLayout &layout, const PopupFrame &frame, const ScrollView &view) {
    const PopupGeometry &geometry = face.geometry;
    const TextPen pen = begin_text_drawing(display, screen, window, face);
    const GlyphRows glyphs = face_glyph_rows(face);
    const VisibleRows rows =
        visible_rows(frame.position, frame.size, DisplayHeight(display, screen));
    for (const DrawPiece &piece : layout.pieces) {
        const std::optional<int32_t> baseline = shown_baseline(view, piece.baseline, geometry);
        // What lies below the window is never seen, and a baseline past the protocol's 16 bits
        // would wrap round and land on the first lines.
        if (!baseline || *baseline > frame.size.height || !piece_visible(*baseline, rows, glyphs)) {
            continue;
        }
        DrawPiece shown = piece;
        shown.baseline = *baseline;
        draw_face_piece(display, window, gc, face, pen, shown);
    }
    end_text_drawing(display, gc, face, pen);
    if (view.lines_above > 0) {
        draw_mark(display, window, gc, face, pen, geometry.first_baseline_px,
                  rows_above_mark(view.lines_above));
    }
    if (view.lines_below > 0) {
        draw_mark(display, window, gc, face, pen, bottom_mark_baseline(view, geometry),
                  more_rows_mark(view.lines_below));
    }
}

ScrollView view_of(const PopupLayout &layout, const ShownRows &shown, int32_t first_line,
                   const PopupGeometry &geometry) {
    return scroll_view(rows_of_height(layout.size.height, geometry),
                       rows_of_height(shown.frame.size.height, geometry), first_line);
}

PopupLayout laid_out(const ResultEntry *results, const TextFace &face, int32_t width,
                     int32_t base_height) {
    // The measurer only reads the face.
    return layout_results(results, face.geometry, width, base_height, measure_face_text,
                          const_cast<TextFace *>(&face));
}

// A window too tall for either side of the pointer that goes beside it narrower breaks its
// lines at its own width.
PopupLayout frame_layout(const ResultEntry *results, int32_t max_width, int32_t base_height,
                         const TextFace &face, PointerPlace pointer, ShownRows &shown) {
    PopupLayout layout = laid_out(results, face, max_width, base_height);
    shown.layout_width = max_width;
    shown.frame =
        frame_popup(window_size(layout.size), pointer.x, pointer.y, pointer.area, face.geometry);
    if (shown.frame.size.width < window_size(layout.size).width) {
        shown.layout_width = shown.frame.size.width;
        layout = laid_out(results, face, shown.layout_width, base_height);
        shown.frame = frame_popup(window_size(layout.size), pointer.x, pointer.y, pointer.area,
                                  face.geometry);
    }
    return layout;
}

}  // namespace

void show_results(Display *display, int32_t screen, Window window, const TextFace &face, GC gc,
                  int32_t max_width, int32_t base_height, const ResultEntry *results,
                  ShownRows &shown) {
    const PopupLayout layout = frame_layout(results, max_width, base_height, face,
                                            query_pointer_place(display, screen), shown);
    const ScrollView view = view_of(layout, shown, shown.first_line, face.geometry);
    shown.first_line = view.first_line;
    if (results != nullptr) {
        draw_pieces(display, screen, window, face, gc, layout, shown.frame, view);
    }
    const PopupFrame &frame = shown.frame;
    XMoveResizeWindow(display, window, frame.position.x, frame.position.y,
                      static_cast<unsigned>(frame.size.width),
                      static_cast<unsigned>(frame.size.height));
    XMapWindow(display, window);
    XFlush(display);
}

void scroll_results(Display *display, int32_t screen, Window window, const TextFace &face, GC gc,
                    const ResultEntry *results, ShownRows &shown, ScrollDirection direction) {
    const PopupLayout layout = laid_out(results, face, shown.layout_width, 0);
    const ScrollView before = view_of(layout, shown, shown.first_line, face.geometry);
    const ScrollView after =
        view_of(layout, shown, notch_first_line(before, direction), face.geometry);
    if (after.first_line == before.first_line) return;
    shown.first_line = after.first_line;
    XClearWindow(display, window);
    draw_pieces(display, screen, window, face, gc, layout, shown.frame, after);
    XFlush(display);
}

void clear_results(Display *display, Window window) {
    XClearWindow(display, window);
}
