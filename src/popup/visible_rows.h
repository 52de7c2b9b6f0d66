// Which rows of the pop-up can be seen, and which pieces reach them: pure, no X.
#pragma once
#include <algorithm>
#include <cstdint>

#include "popup/layout.h"

// Rows top..bottom - 1 of the window, counted from its inside's top edge.
struct VisibleRows {
    int32_t top;
    int32_t bottom;
};

// Rows that a piece's glyphs may cover, relative to its baseline: ascent rows above it (a
// negative offset) and the rest below.
struct GlyphRows {
    int32_t above;  // offset of the topmost row from the baseline, 0 or less
    int32_t height;
};

// The window's rows that lie on the screen when its outer corner stands at position. What lies
// past the screen's edge is never seen, and a move that brings it onto the screen brings an
// Expose that draws it there. The border is not allowed for: the rows it pushes off the screen
// are drawn all the same.
constexpr VisibleRows visible_rows(PopupPosition position, PopupSize size, int32_t screen_height) {
    return {std::max(0, -position.y), std::min(size.height, screen_height - position.y)};
}

// A piece whose glyphs reach none of the rows is not drawn.
constexpr bool piece_visible(int32_t baseline, VisibleRows rows, GlyphRows glyphs) {
    const int32_t first_row = baseline + glyphs.above;
    return first_row < rows.bottom && first_row + glyphs.height > rows.top;
}
