// Measuring and drawing the pop-up's text with the core font set or with Xft.
#include "popup/text_face.h"

#include <algorithm>

#include "popup/colour_pixel.h"
#include "popup/xft_text.h"

int32_t measure_face_text(void *face, const char *bytes, int32_t count) {
    // Empty text has no width, and neither font is touched for it.
    if (count == 0) return 0;
    const auto &text_face = *static_cast<const TextFace *>(face);
    if (text_face.xft != nullptr) return xft_text_width(*text_face.xft, bytes, count);
    return XmbTextEscapement(text_face.font_set, bytes, count);
}

GlyphRows face_glyph_rows(const TextFace &face) {
    if (face.xft != nullptr) return xft_glyph_rows(*face.xft);
    const XRectangle &extent = XExtentsOfFontSet(face.font_set)->max_logical_extent;
    // The extent's y is the offset of its top from the baseline, negative upwards; the cap at 0
    // keeps the bound GlyphRows sets for above. With y -12 and height 15, rows from 12 above to 2
    // below count as covered.
    return {std::min<int32_t>(0, extent.y), extent.height};
}

TextPen begin_text_drawing(Display *display, int32_t screen, Window window, const TextFace &face) {
    if (face.xft != nullptr) {
        XClearWindow(display, window);
        // The pixels stay 0, as draw_face_piece does not read the pen on the Xft path.
        return {};
    }
    // A colour that cannot be had is drawn in the screen's black.
    const unsigned long black = BlackPixel(display, screen);
    return {colour_pixel(display, screen, headword_colour, black),
            colour_pixel(display, screen, body_colour, black)};
}

void draw_face_piece(Display *display, Window window, GC gc, const TextFace &face,
                     const TextPen &pen, const DrawPiece &piece) {
    if (face.xft != nullptr) {
        draw_xft_text(*face.xft, piece);
        return;
    }
    // The context holds one foreground for both colours, so it is set again for each piece.
    XSetForeground(display, gc,
                   piece.colour == PieceColour::headword ? pen.headword_pixel : pen.body_pixel);
    XmbDrawString(display, window, face.font_set, gc, piece.x, piece.baseline, piece.bytes,
                  piece.count);
}

void end_text_drawing(Display *display, GC gc, const TextFace &face, const TextPen &pen) {
    // Needs the pen that begin_text_drawing returned for this face. Under Xft its pixels are 0,
    // and the context is left alone.
    if (face.font_set != nullptr) XSetForeground(display, gc, pen.body_pixel);
}
