// The pop-up window's bounds on a screen and the cut to what the server accepts.
#include "popup/window_size.h"

#include <algorithm>

int32_t popup_max_width(int32_t screen_width) {
    return std::max(screen_width / max_width_divisor, smallest_window_side_px);
}

int32_t popup_base_height(int32_t screen_height) {
    return std::max(screen_height / base_height_divisor, smallest_window_side_px);
}

PopupSize window_size(PopupSize laid_out) {
    return {std::clamp(laid_out.width, smallest_window_side_px, largest_window_side_px),
            std::clamp(laid_out.height, smallest_window_side_px, largest_window_side_px)};
}

// n lines make a window of the first baseline less the height offset, and n line advances.
int32_t rows_of_height(int32_t height_px, const PopupGeometry &geometry) {
    const int32_t above_lines = geometry.first_baseline_px - geometry.short_of_next_baseline_px;
    return std::max(0, height_px - above_lines) / geometry.line_advance_px;
}

int32_t popup_height_limit(int32_t area_height, const PopupGeometry &geometry) {
    const int32_t rows = rows_of_height(area_height - 2 * geometry.border_px, geometry);
    return geometry.first_baseline_px - geometry.short_of_next_baseline_px +
           rows * geometry.line_advance_px;
}
