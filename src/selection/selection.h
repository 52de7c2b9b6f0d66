// The text of the PRIMARY selection, or of cut buffer 0, in the locale's encoding.
#pragma once
#include <X11/Xlib.h>

#include <cstdint>

// type is the target that was asked for: the property is read as that type.
int32_t read_selection_text(Display *display, Window window, Atom property, Atom type,
                            const XSelectionEvent &selection_event, char *buffer, int32_t capacity);
