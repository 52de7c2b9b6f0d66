// The lines that a scrolled pop-up shows, and its marks.
#include "popup/scroll_view.h"

#include <algorithm>

#include "popup/layout.h"

namespace {

constexpr char mark_start[] = "... ";

int32_t baseline_of_row(int32_t row, const PopupGeometry &geometry) {
    return geometry.first_baseline_px + row * geometry.line_advance_px;
}

std::string counted(int32_t lines, const char *one, const char *many) {
    return mark_start + std::to_string(lines) + (lines == 1 ? one : many);
}

}  // namespace

// Both marks take their rows out of window_rows. With 20 lines, 10 rows and first_line 5, the
// result is {5, 8, 5, 7}: two marks and eight lines.
ScrollView scroll_view(int32_t total_lines, int32_t window_rows, int32_t first_line) {
    // When everything fits, the requested first_line is ignored and no row goes to a mark.
    if (total_lines <= window_rows) return {0, total_lines, 0, 0};
    // Scrolled to the end, the top mark's row stands above the last lines.
    const int32_t last_first_line = total_lines - (window_rows - 1);
    const int32_t first = std::clamp(first_line, 0, last_first_line);
    const int32_t rows_left = window_rows - (first > 0 ? 1 : 0);
    if (first + rows_left >= total_lines) return {first, total_lines - first, first, 0};
    // The bottom mark costs a line that would have fitted, so lines_below is at least 2 here.
    const int32_t shown = rows_left - 1;
    return {first, shown, first, total_lines - first - shown};
}

// The result may be negative or past the end. Starting from the clamped view.first_line, extra
// notches at either end do not add up.
int32_t notch_first_line(const ScrollView &view, ScrollDirection direction) {
    return view.first_line +
           (direction == ScrollDirection::down ? lines_per_notch : -lines_per_notch);
}

std::optional<int32_t> shown_baseline(const ScrollView &view, int32_t baseline,
                                      const PopupGeometry &geometry) {
    // Undoes baseline_of_row for the unscrolled layout, so both must count lines from the same
    // first baseline.
    const int32_t line = (baseline - geometry.first_baseline_px) / geometry.line_advance_px;
    if (line < view.first_line || line >= view.first_line + view.shown_lines) return std::nullopt;
    const int32_t row = line - view.first_line + (view.lines_above > 0 ? 1 : 0);
    return baseline_of_row(row, geometry);
}

// Rows count from 0, so the row after the top mark and the lines is their sum.
int32_t bottom_mark_baseline(const ScrollView &view, const PopupGeometry &geometry) {
    return baseline_of_row((view.lines_above > 0 ? 1 : 0) + view.shown_lines, geometry);
}

std::string rows_above_mark(int32_t lines) {
    return counted(lines, " row above", " rows above");
}

std::string more_rows_mark(int32_t lines) {
    return counted(lines, " more row", " more rows");
}
