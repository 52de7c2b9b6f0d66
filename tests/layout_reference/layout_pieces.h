// The pieces of a layout as values, copied out while the entries they point into still live,
// so that two layouts compare with ==.
#pragma once
#include <string>
#include <vector>

#include "popup/layout.h"

struct Piece {
    int32_t x, baseline;
    std::string bytes;
    PieceColour colour;
    bool operator==(const Piece &) const = default;
};

inline std::vector<Piece> pieces_of(const PopupLayout &layout) {
    std::vector<Piece> pieces;
    for (const DrawPiece &p : layout.pieces) {
        pieces.push_back({p.x, p.baseline, std::string(p.bytes, p.count), p.colour});
    }
    return pieces;
}
