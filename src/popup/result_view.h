// Draws the result list into the pop-up, sizes it and places it beside the pointer.
#pragma once
#include <X11/Xlib.h>

#include <cstdint>

#include "lookup/result_entry.h"
#include "popup/scroll_view.h"
#include "popup/text_face.h"

// Shows the lines from shown.first_line on, and keeps in shown where and how.
void show_results(Display *display, int32_t screen, Window window, const TextFace &face, GC gc,
                  int32_t max_width, int32_t base_height, const ResultEntry *results,
                  ShownRows &shown);
// One notch of the wheel: the rows are drawn anew, the window stays where it is.
void scroll_results(Display *display, int32_t screen, Window window, const TextFace &face, GC gc,
                    const ResultEntry *results, ShownRows &shown, ScrollDirection direction);

// A list that replaces another of the same size gets no Expose: what it replaces must go first.
void clear_results(Display *display, Window window);
