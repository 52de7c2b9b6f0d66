// The rows of the pop-up that lie on the screen, and the pieces that reach them.
#include <gtest/gtest.h>

#include "popup/visible_rows.h"

namespace {

constexpr int32_t screen_height = 1024;

struct RowsCase {
    PopupPosition position;
    PopupSize size;
    VisibleRows rows;
};

TEST(VisibleRows, TheWindowsRowsOnTheScreen) {
    const RowsCase cases[] = {
        {{100, 200}, {640, 38}, {0, 38}},     // above the pointer, whole
        {{100, 563}, {640, 2922}, {0, 461}},  // below the pointer, past the bottom edge
        {{0, 0}, {640, 32767}, {0, 1024}},    // the tallest window from the top
        {{0, 986}, {640, 38}, {0, 38}},       // its bottom row on the last screen row
        {{0, 987}, {640, 38}, {0, 37}},       // one row past the edge
        {{0, 1100}, {640, 38}, {0, -76}},     // wholly below the screen: no row
    };
    for (const RowsCase &c : cases) {
        const VisibleRows rows = visible_rows(c.position, c.size, screen_height);
        EXPECT_EQ(rows.top, c.rows.top) << c.position.y;
        EXPECT_EQ(rows.bottom, c.rows.bottom) << c.position.y;
    }
}

struct PieceCase {
    int32_t baseline;
    bool visible;
};

// Glyphs of 13 rows, 11 above the baseline; rows 0..460 on the screen.
TEST(PieceVisible, APieceIsDrawnWhenAnyOfItsRowsIsOnTheScreen) {
    constexpr VisibleRows rows{0, 461};
    constexpr GlyphRows glyphs{-11, 13};
    const PieceCase cases[] = {
        {16, true}, {-1, true}, {-2, false}, {471, true}, {472, false}, {460, true}, {2922, false},
    };
    for (const PieceCase &c : cases) {
        EXPECT_EQ(piece_visible(c.baseline, rows, glyphs), c.visible) << c.baseline;
    }
    EXPECT_FALSE(piece_visible(16, {0, -76}, glyphs));
}

}  // namespace
