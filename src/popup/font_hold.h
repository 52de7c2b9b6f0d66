// Keeps the font set's fonts open in the server after the run, on a second connection that the
// server retains, so that later runs of the session find them scaled already.
#pragma once
#include <X11/Xlib.h>

// At the idle exit of a run that has shown its pop-up (never on the way to the first map):
// holds the fonts of font_set unless a live holder has them. The pop-up is
// unmapped before the server opens them; when the second connection fails, nothing is held.
// A holder is found by the mark on the root, else by the mark that its window carries. Released
// when the server resets, or at once by release_font_holders.
void hold_font_set(Display *display, Window popup, XFontSet font_set);
// Under a server grab: ends the client of every child of the root that carries a mark, and
// removes the marks from the root. Returns how many clients it ended.
int release_font_holders(Display *display);
