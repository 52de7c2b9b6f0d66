// Draws the laid-out result lines and moves the pop-up beside the pointer.
#include "popup/result_view.h"

#include "popup/layout.h"
#include "popup/pointer_monitor.h"
#include "popup/visible_rows.h"

namespace {

// What lies below the window is never seen, and a baseline past the protocol's 16 bits would
// wrap round and land on the first lines.
bool piece_within_height(const DrawPiece &piece, int32_t height) {
    return piece.baseline <= height;
}

// Only what can be seen is drawn: in a UTF-8 locale the X library sends one request for each
// character, and a long article has most of its lines below the screen's edge.
void draw_pieces(Display *display, int32_t screen, Window window, const TextFace &face, GC gc,
                 const PopupLayout &layout, int32_t height, VisibleRows rows) {
    const TextPen pen = begin_text_drawing(display, screen, window, face);
    const GlyphRows glyphs = face_glyph_rows(face);
    for (const DrawPiece &piece : layout.pieces) {
        if (!piece_within_height(piece, height) || !piece_visible(piece.baseline, rows, glyphs)) {
            continue;
        }
        draw_face_piece(display, window, gc, face, pen, piece);
    }
    end_text_drawing(display, gc, face, pen);
}

}  // namespace

void show_results(Display *display, int32_t screen, Window window, const TextFace &face, GC gc,
                  int32_t max_width, int32_t base_height, const ResultEntry *results) {
    // The measurer only reads the face.
    const PopupLayout layout = layout_results(results, face.geometry, max_width, base_height,
                                              measure_face_text, const_cast<TextFace *>(&face));
    const PopupSize size = window_size(layout.size);
    const PointerPlace pointer = query_pointer_place(display, screen);
    const PopupPosition position = place_popup(size, pointer.x, pointer.y, pointer.area);
    if (results != nullptr) {
        const VisibleRows rows = visible_rows(position, size, DisplayHeight(display, screen));
        draw_pieces(display, screen, window, face, gc, layout, size.height, rows);
    }
    XMoveResizeWindow(display, window, position.x, position.y, static_cast<unsigned>(size.width),
                      static_cast<unsigned>(size.height));
    XMapWindow(display, window);
    XFlush(display);
}

void clear_results(Display *display, Window window) {
    XClearWindow(display, window);
}
