// Line breaking, window size and placement of the pop-up.
#include "popup/layout.h"

#include <algorithm>
#include <cwchar>

namespace {

struct LayoutCursor {
    int32_t baseline = first_baseline_px;
    int32_t last_width = 0;
    int32_t line_start = 0;
};

// Bytes of the character at bytes[0]; a byte that starts no valid character counts alone.
int32_t character_bytes(const char *bytes, int32_t available) {
    std::mbstate_t state{};
    const size_t n = std::mbrlen(bytes, static_cast<size_t>(available), &state);
    if (n == 0 || n > static_cast<size_t>(available)) return 1;
    return static_cast<int32_t>(n);
}

void add_piece(PopupLayout &layout, int32_t x, int32_t baseline, const char *bytes, int32_t count,
               PieceColour colour) {
    if (count > 0) layout.pieces.push_back({x, baseline, bytes, count, colour});
}

void lay_out_entry(PopupLayout &layout, LayoutCursor &cursor, const ResultEntry &entry,
                   int32_t max_width, MeasureText measure, void *context) {
    const char *text = entry.text;
    add_piece(layout, headword_x_px, cursor.baseline, text, entry.head_length,
              PieceColour::headword);
    int32_t pen_x = headword_x_px + measure(context, text, entry.head_length);
    cursor.line_start = entry.head_length;
    for (int32_t i = entry.head_length; i < entry.length;
         i += character_bytes(text + i, entry.length - i)) {
        const int32_t width = measure(context, text + cursor.line_start, i - cursor.line_start);
        cursor.last_width = width;
        if (pen_x + width + right_margin_px < max_width) continue;
        add_piece(layout, pen_x, cursor.baseline, text + cursor.line_start, i - cursor.line_start,
                  PieceColour::body);
        pen_x = continuation_x_px;
        cursor.baseline += line_advance_px;
        cursor.line_start = i;
    }
    add_piece(layout, pen_x, cursor.baseline, text + cursor.line_start,
              entry.length - cursor.line_start, PieceColour::body);
    cursor.baseline += line_advance_px;
}

}  // namespace

PopupLayout layout_results(const ResultEntry *results, int32_t max_width, int32_t base_height,
                           MeasureText measure, void *context) {
    PopupLayout layout{{}, {width_allowance_px, base_height}};
    if (results == nullptr) return layout;
    LayoutCursor cursor;
    for (const ResultEntry *entry = results; entry != nullptr; entry = entry->next) {
        lay_out_entry(layout, cursor, *entry, max_width, measure, context);
    }
    layout.size.height = cursor.baseline - height_offset_px;
    // Only a last line that starts the last entry's text is fitted to its width.
    layout.size.width = cursor.line_start == 0 ? width_allowance_px + cursor.last_width : max_width;
    return layout;
}

PopupSize window_size(PopupSize laid_out) {
    return {std::min(laid_out.width, largest_window_side_px),
            std::min(laid_out.height, largest_window_side_px)};
}

PopupPosition place_popup(PopupSize size, int32_t pointer_x, int32_t pointer_y,
                          int32_t screen_width, int32_t screen_height) {
    const int32_t dx = screen_width / placement_divisor;
    const int32_t dy = screen_height / placement_divisor;
    int32_t x = pointer_x - dx;
    if (x + size.width > screen_width) x = screen_width - size.width;
    if (x < 0) x = 0;
    int32_t y = pointer_y - size.height - dy;
    if (y < 0) y = pointer_y + dy;
    return {x, y};
}
