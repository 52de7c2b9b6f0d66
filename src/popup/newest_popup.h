// Of the pop-ups of a display only the newest stays: it owns a selection of its own, and the
// server tells the earlier owner, with SelectionClear, that it has lost it.
#pragma once
#include <X11/Xlib.h>

// Called once the pop-up is mapped.
void claim_newest_popup(Display *display, Window window);
