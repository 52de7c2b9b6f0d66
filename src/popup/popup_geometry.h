// The pop-up's fixed lengths, as drawn at 96 dpi and grown with the desktop's scale: pure, no X.
#pragma once
#include <cstdint>
#include <string>

// Every length of the pop-up that does not come from the monitor, in pixels.
struct PopupGeometry {
    int32_t first_baseline_px;          // of the first line, from the top of the window's inside
    int32_t line_advance_px;            // from one baseline to the next
    int32_t headword_x_px;              // x of the first line of every entry
    int32_t continuation_x_px;          // x of every further line of an entry
    int32_t right_margin_px;            // kept free at the right in the break test
    int32_t short_of_next_baseline_px;  // the window ends this far above a further line's baseline
    int32_t fitted_padding_px;  // added to a fitted text's width; the width of an empty list
    int32_t border_px;
};

// The pop-up at 96 dpi and below a scale of 1.25, drawn with the core font set.
constexpr PopupGeometry plain_geometry{16, 14, 12, 42, 12, 6, 24, 2};

// The desktop's scale from which the pop-up grows; below it, it is drawn as at 96 dpi.
constexpr double least_grown_scale = 1.25;

// The desktop's scale from the text of its Xft.dpi resource (none: 1), dpi / 96. A text that is
// no positive number counts as none.
double scale_of_dpi(const char *dpi_text);
// Whether text at this scale is drawn larger than at 96 dpi.
bool grows(double scale);

// The rows of the font that draws the text, as its ascent and descent; 0 for none.
struct FontBox {
    int32_t ascent_px;
    int32_t descent_px;
};

// Scale 1, or less than least_grown_scale, gives plain_geometry for a font no taller than its
// line advance; above that every length is multiplied and rounded to whole pixels. A font
// taller than the line advance widens the line to its own height, the extra shared above and
// below the baseline as the font shares its height.
PopupGeometry scaled_geometry(double scale, FontBox font);

// The fontconfig pattern of the face that a scaled pop-up draws with when the user names none:
// DejaVu Sans, 11 pixels times the scale, the size of the plain pop-up's 11-point 75-dpi fonts.
std::string default_face_pattern(double scale);
