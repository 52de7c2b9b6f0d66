// The break scan measured the plain way: every test measures the line from its start up to the
// byte tested. Slow, but the rule itself; the tests and the layout fuzz target compare
// layout_results with it.
#pragma once
#include <cwchar>

#include "popup/layout.h"

namespace prefix_layout {

// The step to the next character in the current LC_CTYPE locale. A NUL gives 0, and an invalid or
// cut-off sequence gives a huge size_t; both become 1, so the scan moves on. In UTF-8, c3 a9 gives
// 2 and a lone c3 gives 1.
inline int32_t character_bytes(const char *bytes, int32_t available) {
    std::mbstate_t state{};
    const size_t n = std::mbrlen(bytes, static_cast<size_t>(available), &state);
    if (n == 0 || n > static_cast<size_t>(available)) return 1;
    return static_cast<int32_t>(n);
}

// Empty runs leave no piece. The bytes are not copied, so the entries must outlive the layout.
inline void add_piece(PopupLayout &layout, int32_t x, int32_t baseline, const char *bytes,
                      int32_t count, PieceColour colour) {
    if (count > 0) layout.pieces.push_back({x, baseline, bytes, count, colour});
}

}  // namespace prefix_layout

inline PopupLayout prefix_layout_results(const ResultEntry *results, const PopupGeometry &geometry,
                                         int32_t max_width, int32_t base_height,
                                         MeasureText measure, void *context) {
    using prefix_layout::add_piece;
    PopupLayout layout{{}, {geometry.fitted_padding_px, base_height}};
    if (results == nullptr) return layout;
    int32_t baseline = geometry.first_baseline_px;
    int32_t last_width = 0;
    int32_t line_start = 0;
    for (const ResultEntry *entry = results; entry != nullptr; entry = entry->next) {
        const char *text = entry->text;
        add_piece(layout, geometry.headword_x_px, baseline, text, entry->head_length,
                  PieceColour::headword);
        int32_t pen_x = geometry.headword_x_px + measure(context, text, entry->head_length);
        line_start = entry->head_length;
        for (int32_t i = entry->head_length; i < entry->length;
             i += prefix_layout::character_bytes(text + i, entry->length - i)) {
            // The width stops before the character at i, which opens the next line on a break.
            // With pen_x 10, margin 5 and max_width 100, a width of 84 goes on and 85 breaks.
            last_width = measure(context, text + line_start, i - line_start);
            if (pen_x + last_width + geometry.right_margin_px < max_width) continue;
            add_piece(layout, pen_x, baseline, text + line_start, i - line_start,
                      PieceColour::body);
            pen_x = geometry.continuation_x_px;
            baseline += geometry.line_advance_px;
            line_start = i;
        }
        add_piece(layout, pen_x, baseline, text + line_start, entry->length - line_start,
                  PieceColour::body);
        baseline += geometry.line_advance_px;
    }
    // The baseline already stands one advance past the last line: first baseline 20, advance 15
    // and two lines give 50, less 10 is 40.
    layout.size.height = baseline - geometry.short_of_next_baseline_px;
    // line_start is the last entry's: a head longer than 0 there gives max_width even when nothing
    // broke.
    layout.size.width = line_start == 0 ? geometry.fitted_padding_px + last_width : max_width;
    return layout;
}
