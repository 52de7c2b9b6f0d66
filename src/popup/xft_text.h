// Text measured and drawn with Xft: anti-aliased fonts that fontconfig finds for a pattern, and
// its fallback fonts for the characters that the first one lacks.
#pragma once
#include <X11/Xlib.h>

#include <cstdint>

#include "popup/layout.h"
#include "popup/popup_geometry.h"
#include "popup/visible_rows.h"

struct XftText;

// The pattern's best font on the display's screen; none when fontconfig has no font at all or
// cannot read the pattern.
XftText *open_xft_text(Display *display, int32_t screen, const char *pattern);
// The window that draw_xft_text draws into.
void attach_xft_window(XftText &text, Window window);

FontBox xft_font_box(const XftText &text);
// Over the fonts opened so far, fallback fonts included.
GlyphRows xft_glyph_rows(const XftText &text);
// The advance of count bytes of the locale's multibyte text.
int32_t xft_text_width(XftText &text, const char *bytes, int32_t count);
void draw_xft_text(XftText &text, const DrawPiece &piece);
