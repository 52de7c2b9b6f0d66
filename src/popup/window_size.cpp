// The pop-up window's bounds on a screen and the cut to what the server accepts.
#include "popup/window_size.h"

#include <algorithm>

#include "popup/layout.h"

namespace {

constexpr int32_t max_width_divisor = 2;
constexpr int32_t base_height_divisor = 10;

}  // namespace

int32_t popup_max_width(int32_t screen_width) {
    return screen_width / max_width_divisor;
}

int32_t popup_base_height(int32_t screen_height) {
    return screen_height / base_height_divisor;
}

PopupSize window_size(PopupSize laid_out) {
    return {std::min(laid_out.width, largest_window_side_px),
            std::min(laid_out.height, largest_window_side_px)};
}

// n lines make a window of first_baseline_px - height_offset_px + n line advances.
int32_t rows_of_height(int32_t height_px) {
    return std::max(0, height_px - (first_baseline_px - height_offset_px)) / line_advance_px;
}

int32_t popup_height_limit(int32_t area_height) {
    const int32_t rows = rows_of_height(area_height - 2 * border_width_px);
    return first_baseline_px - height_offset_px + rows * line_advance_px;
}
