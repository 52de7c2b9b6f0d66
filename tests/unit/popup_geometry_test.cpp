// The pop-up's lengths at each desktop scale, and with a font taller than its lines.
#include <gtest/gtest.h>

#include "popup/popup_geometry.h"

namespace {

bool operator==(const PopupGeometry &a, const PopupGeometry &b) {
    return a.first_baseline_px == b.first_baseline_px && a.line_advance_px == b.line_advance_px &&
           a.headword_x_px == b.headword_x_px && a.continuation_x_px == b.continuation_x_px &&
           a.right_margin_px == b.right_margin_px &&
           a.short_of_next_baseline_px == b.short_of_next_baseline_px &&
           a.fitted_padding_px == b.fitted_padding_px && a.border_px == b.border_px;
}

struct GeometryCase {
    double scale;
    FontBox font;
    PopupGeometry geometry;
};

// baseline, advance, headword x, continuation x, right margin, height offset, allowance, border
const GeometryCase cases[] = {
    {1.0, {0, 0}, {16, 14, 12, 42, 12, 6, 24, 2}},
    {0.5, {0, 0}, {16, 14, 12, 42, 12, 6, 24, 2}},
    {1.2, {11, 3}, {16, 14, 12, 42, 12, 6, 24, 2}},
    // Halves round away from zero: 17.5, 52.5, 7.5 and 2.5.
    {1.25, {0, 0}, {20, 18, 15, 53, 15, 8, 30, 3}},
    {1.25, {13, 4}, {20, 18, 15, 53, 15, 8, 30, 3}},
    {1.5, {0, 0}, {24, 21, 18, 63, 18, 9, 36, 3}},
    {2.0, {0, 0}, {32, 28, 24, 84, 24, 12, 48, 4}},
    {2.0, {21, 7}, {32, 28, 24, 84, 24, 12, 48, 4}},
    // A font two rows taller than the line: one more above the baseline, one more below.
    {2.0, {22, 8}, {33, 30, 24, 84, 24, 13, 48, 4}},
    // A 40-pixel face at 96 dpi: the line is the font's height, the first baseline low enough
    // for its ascent, and the window's bottom low enough for the last line's descent.
    {1.0, {38, 10}, {42, 48, 12, 42, 12, 32, 24, 2}},
};

TEST(ScaledGeometry, GrowsEveryLengthWithTheScaleAndTheLineWithTheFont) {
    for (const GeometryCase &c : cases) {
        EXPECT_TRUE(scaled_geometry(c.scale, c.font) == c.geometry)
            << c.scale << " " << c.font.ascent_px << "+" << c.font.descent_px;
    }
}

TEST(ScaledGeometry, PlainGeometryIsTheOneOfScaleOne) {
    EXPECT_TRUE(scaled_geometry(1.0, {}) == plain_geometry);
}

// However tall the font, n lines make a window 10 + n line advances high at scale 1, as the
// plain pop-up is; the room above the first baseline and below the last holds the font.
TEST(ScaledGeometry, TallFontsFitTheirLines) {
    for (const FontBox font : {FontBox{38, 10}, FontBox{60, 2}, FontBox{30, 9}}) {
        const PopupGeometry geometry = scaled_geometry(1.0, font);
        EXPECT_EQ(geometry.line_advance_px, font.ascent_px + font.descent_px);
        EXPECT_GE(geometry.first_baseline_px, font.ascent_px);
        EXPECT_GE(geometry.line_advance_px - geometry.short_of_next_baseline_px, font.descent_px);
        EXPECT_EQ(geometry.first_baseline_px - geometry.short_of_next_baseline_px, 10);
    }
}

struct DpiCase {
    const char *text;
    double scale;
    bool grown;
};

const DpiCase dpi_cases[] = {
    {nullptr, 1.0, false},  {"96", 1.0, false}, {"119.9", 119.9 / 96, false},
    {"120", 1.25, true},    {"144", 1.5, true}, {"192", 2.0, true},
    {"192.0\n", 2.0, true}, {"", 1.0, false},   {"lots", 1.0, false},
    {"-192", 1.0, false},   {"0", 1.0, false},  {"inf", 1.0, false},
    {"nan", 1.0, false},
};

TEST(ScaleOfDpi, IsTheDpiOver96AndGrowsFrom120) {
    for (const DpiCase &c : dpi_cases) {
        const char *shown = c.text != nullptr ? c.text : "(none)";
        EXPECT_DOUBLE_EQ(scale_of_dpi(c.text), c.scale) << shown;
        EXPECT_EQ(grows(scale_of_dpi(c.text)), c.grown) << shown;
    }
}

}  // namespace
