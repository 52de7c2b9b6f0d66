// The pop-up window's bounds on a screen and the cut to what the server accepts.
#include "popup/window_size.h"

#include <algorithm>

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
