// How the pop-up's text is measured and drawn: the locale's core font set, or Xft's
// anti-aliased fonts; and the lengths the pop-up is laid out with for that text.
#pragma once
#include <X11/Xlib.h>

#include <cstdint>

#include "popup/layout.h"
#include "popup/popup_geometry.h"
#include "popup/visible_rows.h"

struct XftText;

// Exactly one of font_set and xft is set once the pop-up is set up.
struct TextFace {
    XFontSet font_set = nullptr;
    XftText *xft = nullptr;
    PopupGeometry geometry = plain_geometry;
};

// A MeasureText: face is the TextFace.
int32_t measure_face_text(void *face, const char *bytes, int32_t count);
// The rows that any glyph of the face may cover around its baseline.
GlyphRows face_glyph_rows(const TextFace &face);

// What one drawing of the list draws with: the core font set's pixels, allocated for each
// drawing; Xft keeps colours of its own.
struct TextPen {
    unsigned long headword_pixel = 0;
    unsigned long body_pixel = 0;
};

// Readies the window for a drawing of the whole list. Anti-aliased glyphs blend with what lies
// below them, so Xft's window is cleared first: drawn twice, their edges would darken.
TextPen begin_text_drawing(Display *display, int32_t screen, Window window, const TextFace &face);
void draw_face_piece(Display *display, Window window, GC gc, const TextFace &face,
                     const TextPen &pen, const DrawPiece &piece);
// The core font set leaves the context's foreground at the body colour.
void end_text_drawing(Display *display, GC gc, const TextFace &face, const TextPen &pen);
