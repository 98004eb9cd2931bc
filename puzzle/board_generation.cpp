/*
 * Fills the grid in reading order so that the halves on every inner edge match: top and left
 * halves are derived from neighbours already laid. The Board made from these slots then leaves out
 * the gaps.
 */
#include "puzzle/board_generation.h"

#include <stdexcept>

namespace puzzle {

GeneratedBoard generateHalves(int width, int height, const std::vector<Half>& halfs,
                              rt::Random& rng) {
    if (halfs.empty()) throw std::invalid_argument("at least one colour must be active");
    if (width < 1 || height < 1) throw std::invalid_argument("a board has at least one position");

    GeneratedBoard board{width, height, {}};
    board.slots.reserve(static_cast<size_t>(4 * width * height));
    const int choices = static_cast<int>(halfs.size());
    for (int k = 0; k < width * height; ++k) {
        const int column = k % width;
        const int row = k / width;
        for (int s = 0; s < 4; ++s) {
            Half half = halfs[static_cast<size_t>(rng.range(0, choices))];
            // At width 3, position 4 takes its top from position 1 and its left from position 3,
            // both complete by now. Tops in row 0 and lefts in column 0 keep their draw.
            if (s == kTop && row >= 1) half = findMatch(board.slot(k - width, kBottom));
            if (s == kLeft && column >= 1) half = findMatch(board.slot(k - 1, kRight));
            board.slots.push_back(half);
        }
    }
    return board;
}

Board generateBoard(const StageShape& shape, const std::vector<Half>& halfs, rt::Random& rng) {
    return Board(shape, generateHalves(shape.width, shape.height, halfs, rng).slots);
}

}  // namespace puzzle
