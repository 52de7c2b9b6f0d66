// The pop-up's fixed lengths grown with the desktop's scale and the font's height.
#include "popup/popup_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Turns a dpi text into a scale, and that scale with a font's rows into layout lengths. Both
// scaled_geometry and default_face_pattern put the scale through grows, so the lengths and the
// default face start growing at the same threshold.
constexpr double plain_dpi = 96.0;
constexpr int32_t plain_text_px = 11;
constexpr char default_face_family[] = "DejaVu Sans";

int32_t scaled_px(int32_t px, double scale) {
    // Halves round away from zero: 11 px at scale 1.5 is 16.5 and becomes 17.
    return static_cast<int32_t>(std::lround(px * scale));
}

}  // namespace

double scale_of_dpi(const char *dpi_text) {
    if (dpi_text == nullptr) return 1.0;
    char *end = nullptr;
    const double dpi = std::strtod(dpi_text, &end);
    // An unmoved end means no number was read; strtod also accepts "inf" and "nan", hence
    // isfinite. A text of "144" gives 1.5.
    if (end == dpi_text || !std::isfinite(dpi) || dpi <= 0) return 1.0;
    return dpi / plain_dpi;
}

bool grows(double scale) {
    return scale >= least_grown_scale;
}

PopupGeometry scaled_geometry(double scale, FontBox font) {
    const double used = grows(scale) ? scale : 1.0;
    const PopupGeometry &plain = plain_geometry;
    PopupGeometry geometry{
        scaled_px(plain.first_baseline_px, used), scaled_px(plain.line_advance_px, used),
        scaled_px(plain.headword_x_px, used),     scaled_px(plain.continuation_x_px, used),
        scaled_px(plain.right_margin_px, used),   scaled_px(plain.short_of_next_baseline_px, used),
        scaled_px(plain.fitted_padding_px, used), scaled_px(plain.border_px, used)};
    const int32_t font_height = font.ascent_px + font.descent_px;
    const int32_t extra = std::max(0, font_height - geometry.line_advance_px);
    // The height test avoids dividing by zero for an empty font box. At scale 1, ascent 15 and
    // descent 5 exceed the advance of 14 by 6; 6 * 15 / 20 truncates to 4 above, leaving 2 below.
    const int32_t extra_above = font_height > 0 ? extra * font.ascent_px / font_height : 0;
    geometry.line_advance_px += extra;
    geometry.first_baseline_px += extra_above;
    // The last line's descent then has the room below it that the line advance gained.
    geometry.short_of_next_baseline_px += extra_above;
    return geometry;
}

std::string default_face_pattern(double scale) {
    return std::string(default_face_family) +
           ":pixelsize=" + std::to_string(scaled_px(plain_text_px, grows(scale) ? scale : 1.0));
}
