// Keeps the font set's fonts open in the server after the run, on a second connection that the
// server retains, so that later runs of the session find them scaled already.
#pragma once
#include <X11/Xlib.h>

// At the idle exit of a run that has shown its pop-up (never on the way to the first map):
// holds the fonts of font_set unless a live holder has them. The pop-up is
// unmapped before the server opens them; when the second connection fails, nothing is held.
// Released when the server resets, or at once with xkill -id of the window that the mark on the
// root names.
void hold_font_set(Display *display, Window popup, XFontSet font_set);
