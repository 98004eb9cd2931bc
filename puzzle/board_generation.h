#pragma once
#include <vector>

#include "platform/base/random.h"
#include "puzzle/board.h"
#include "puzzle/stage_string.h"

namespace puzzle {

// The halves laid on a W × H grid before the gaps are taken out.
struct GeneratedBoard {
    int width = 0;
    int height = 0;
    std::vector<Half> slots;  // the Slots records: slot s of position k at 4k + s

    Half slot(int position, int s) const { return slots[static_cast<size_t>(4 * position + s)]; }
};

// Lays a solved board: for every position in reading order and every slot 0–3, one half is
// drawn from `halfs` with rng.range(0, halfs.size()); then a top half in row 1 or below is
// replaced by the match of the bottom half above it, and a left half in column 1 or beyond by
// the match of the right half to its left. The draw happens for every slot, replaced or not,
// so a seed gives the same board as the game. Throws std::invalid_argument for an empty
// `halfs` or a size below 1.
GeneratedBoard generateHalves(int width, int height, const std::vector<Half>& halfs,
                              rt::Random& rng);

// generateHalves on the shape's grid, then the gaps removed: the board the game starts from.
Board generateBoard(const StageShape& shape, const std::vector<Half>& halfs, rt::Random& rng);

}  // namespace puzzle
