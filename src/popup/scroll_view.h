// Which lines of a pop-up taller than its window are shown, and the marks that say how many are
// not: pure, no X.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "popup/layout.h"

constexpr int32_t lines_per_notch = 3;

enum class ScrollDirection { up, down };

// The window's rows: a mark row at the top when lines_above > 0, then shown_lines lines from
// first_line on, then a mark row when lines_below > 0.
struct ScrollView {
    int32_t first_line;
    int32_t shown_lines;
    int32_t lines_above;
    int32_t lines_below;
};

// What the pop-up shows, kept from one drawing to the next so that the wheel scrolls its rows in
// place.
struct ShownRows {
    PopupFrame frame{};
    int32_t layout_width = 0;  // the width the lines were broken at
    int32_t first_line = 0;
};

// What a window of window_rows rows shows of total_lines lines, scrolled to first_line as far
// as the lines allow.
ScrollView scroll_view(int32_t total_lines, int32_t window_rows, int32_t first_line);
// The first line after one notch of the wheel; scroll_view keeps it within the lines.
int32_t notch_first_line(const ScrollView &view, ScrollDirection direction);
// Where the line drawn at baseline in the whole layout is drawn in the window, or none when it
// is scrolled out of sight.
std::optional<int32_t> shown_baseline(const ScrollView &view, int32_t baseline,
                                      const PopupGeometry &geometry);
// The baseline of the bottom mark's row.
int32_t bottom_mark_baseline(const ScrollView &view, const PopupGeometry &geometry);
std::string rows_above_mark(int32_t lines);
std::string more_rows_mark(int32_t lines);
