// The text of the PRIMARY selection, or of cut buffer 0, in the locale's encoding.
#pragma once
#include <X11/Xlib.h>

#include <cstdint>

// type is the target that was asked for: the property is read as that type. Cut buffer 0 is
// read when the property gives no text, but not when the owner's text has nothing that the
// locale's encoding can hold: the count is then 0.
int32_t read_selection_text(Display *display, Window window, Atom property, Atom type,
                            const XSelectionEvent &selection_event, char *buffer, int32_t capacity);
