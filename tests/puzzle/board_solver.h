#pragma once
#include <array>
#include <optional>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/stage_string.h"

namespace rt {
class Object;
class Runtime;
}  // namespace rt

// The board as the scene shows it: which tile object stands on which cell, how it is turned and
// which halves it carries. Read from tiles by tag, their halves' names and tags, and each
// tile's position and rotation, nothing else.
struct SceneBoard {
    puzzle::StageShape shape;
    std::vector<rt::Object*> tiles;                   // every tile object
    std::vector<std::array<puzzle::Half, 4>> halves;  // by tile, by slot
    std::vector<int> turns;                           // by tile: clockwise quarter turns shown
    std::vector<int> cellOf;                          // by tile: grid position it stands on

    int tileOnCell(int position) const;
    // The model board of this arrangement (tiles at the positions they stand on).
    puzzle::Board model() const;
};

SceneBoard readSceneBoard(const rt::Runtime& runtime);

// An arrangement that solves the board: tile index and quarter turns for every grid position
// (-1 on gaps). Tiles keep their cells unless `movable`.
struct Solution {
    std::vector<int> tileAt;
    std::vector<int> turnsAt;
};
std::optional<Solution> solveBoard(const SceneBoard& board, bool movable);
