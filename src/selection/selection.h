// The text of the PRIMARY selection, or of cut buffer 0.
#pragma once
#include <X11/Xlib.h>

#include <cstdint>

int32_t read_selection_text(Display *display, Window window, Atom property,
                            const XSelectionEvent &selection_event, char *buffer, int32_t capacity);
