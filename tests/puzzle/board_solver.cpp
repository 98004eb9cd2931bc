/*
 * Rebuilds the board from the tile objects in the scene and searches for an arrangement that
 * solves it. Positions and rotations become grid cells and quarter turns, from which a model board
 * can be built for comparison with the game's own. The solver works on the same snapshot and
 * leaves the scene untouched, so a snapshot must be read again after tiles move.
 */
#include "board_solver.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/scene/sprite.h"

namespace {

puzzle::Half halfOf(const rt::Object& half) {
    return {puzzle::colourFromTag(half.tag()).value_or(puzzle::Colour::Blue),
            half.name() == "small" ? puzzle::Size::Small : puzzle::Size::Big};
}

// The z angle grows counter-clockwise while turns count clockwise, hence the subtraction: 270
// degrees gives (360 - 270) / 90 = 1. An upright tile gives 4, which the remainder brings to 0.
// Rounding absorbs small float errors in the angle.
int shownTurns(const rt::Object& tile) {
    const float z = tile.rotation().eulerAngles().z;
    return static_cast<int>(std::lround((360.0f - z) / 90.0f)) % 4;
}

}  // namespace

int SceneBoard::tileOnCell(int position) const {
    for (size_t t = 0; t < cellOf.size(); ++t)
        if (cellOf[t] == position) return static_cast<int>(t);
    return -1;
}

puzzle::Board SceneBoard::model() const {
    // Halves are filed by position and unturned slot, so slot 2 of the tile on position 3 lands at
    // 14. The turns are applied afterwards through the board; filing the halves already turned
    // would count them twice.
    std::vector<puzzle::Half> slots(static_cast<size_t>(4 * shape.positions()));
    for (size_t t = 0; t < tiles.size(); ++t)
        for (int s = 0; s < 4; ++s) slots[static_cast<size_t>(4 * cellOf[t] + s)] = halves[t][s];
    puzzle::Board board(shape, slots);
    for (size_t t = 0; t < tiles.size(); ++t) board.turn(cellOf[t], turns[t]);
    return board;
}

SceneBoard readSceneBoard(const rt::Runtime& runtime) {
    SceneBoard b;
    b.tiles = runtime.findAllWithTag("tile");
    if (b.tiles.empty()) return b;
    const rt::Object& first = *b.tiles.front();
    // The world width of one tile serves as the grid step, which relies on tiles standing edge to
    // edge and at rest.
    const float spacing = first.get<rt::Sprite>()->size.x * first.lossyScale().x;
    float minX = std::numeric_limits<float>::max();
    float maxY = std::numeric_limits<float>::lowest();
    // Columns count from the leftmost tile and rows from the topmost, as y points up. Empty outer
    // rows or columns therefore vanish: a 3 by 3 stage with an empty left column reads as 2 wide.
    for (const rt::Object* t : b.tiles) {
        minX = std::min(minX, t->position().x);
        maxY = std::max(maxY, t->position().y);
    }
    std::vector<std::pair<int, int>> grid;
    int width = 0;
    int height = 0;
    for (const rt::Object* t : b.tiles) {
        const int c = static_cast<int>(std::lround((t->position().x - minX) / spacing));
        const int r = static_cast<int>(std::lround((maxY - t->position().y) / spacing));
        grid.emplace_back(c, r);
        width = std::max(width, c + 1);
        height = std::max(height, r + 1);
        std::array<puzzle::Half, 4> hs{};
        for (size_t s = 0; s < 4; ++s) hs[s] = halfOf(*t->child(s)->child(0));
        b.halves.push_back(hs);
        b.turns.push_back(shownTurns(*t));
    }
    b.shape.width = width;
    b.shape.height = height;
    b.shape.cells.assign(static_cast<size_t>(width * height), false);
    // A cell index depends on the full width, which is known only once all tiles have been seen,
    // so this needs a second pass.
    for (const auto& [c, r] : grid) {
        b.cellOf.push_back(r * width + c);
        b.shape.cells[static_cast<size_t>(r * width + c)] = true;
    }
    return b;
}

std::optional<Solution> solveBoard(const SceneBoard& board, bool movable) {
    const puzzle::StageShape& shape = board.shape;
    const int positions = shape.positions();
    Solution sol{std::vector<int>(static_cast<size_t>(positions), -1),
                 std::vector<int>(static_cast<size_t>(positions), 0)};
    std::vector<bool> used(board.tiles.size(), false);
    auto sideHalf = [&](int tile, int turns, int side) {
        return board.halves[static_cast<size_t>(tile)]
                           [static_cast<size_t>(puzzle::slotOnSide(side, turns))];
    };
    // Does tile t turned q fit the tiles already placed above and to the left of position k?
    auto fits = [&](int k, int t, int q) {
        const int c = k % shape.width;
        const int r = k / shape.width;
        // Positions are filled in reading order, so only the neighbours above and to the left can
        // be placed already. A gap holds -1 and sets no condition.
        if (r > 0 && sol.tileAt[static_cast<size_t>(k - shape.width)] >= 0) {
            const int above = k - shape.width;
            if (!puzzle::halvesMatch(
                    sideHalf(t, q, puzzle::kTop),
                    sideHalf(sol.tileAt[static_cast<size_t>(above)],
                             sol.turnsAt[static_cast<size_t>(above)], puzzle::kBottom)))
                return false;
        }
        if (c > 0 && sol.tileAt[static_cast<size_t>(k - 1)] >= 0) {
            if (!puzzle::halvesMatch(
                    sideHalf(t, q, puzzle::kLeft),
                    sideHalf(sol.tileAt[static_cast<size_t>(k - 1)],
                             sol.turnsAt[static_cast<size_t>(k - 1)], puzzle::kRight)))
                return false;
        }
        return true;
    };
    // Depth-first search with backtracking: fills position k, then recurses to the next, and
    // passing the last position means success. Without `movable`, the only candidate for a cell is
    // the tile already on it.
    std::function<bool(int)> place = [&](int k) {
        if (k == positions) return true;
        if (!shape.cells[static_cast<size_t>(k)]) return place(k + 1);
        for (size_t t = 0; t < board.tiles.size(); ++t) {
            if (used[t] || (!movable && board.cellOf[t] != k)) continue;
            used[t] = true;
            // A tile shown at 3 turns is tried at 3, 0, 1, 2. This favours few taps tile by tile;
            // the first full solution found need not have the fewest overall.
            for (int d = 0; d < 4; ++d) {  // the fewest taps first
                const int q = (board.turns[t] + d) % 4;
                if (!fits(k, static_cast<int>(t), q)) continue;
                sol.tileAt[static_cast<size_t>(k)] = static_cast<int>(t);
                sol.turnsAt[static_cast<size_t>(k)] = q;
                if (place(k + 1)) return true;
            }
            // No turn of this tile led to a solution, so it is taken off and becomes available
            // again to other cells.
            sol.tileAt[static_cast<size_t>(k)] = -1;
            used[t] = false;
        }
        return false;
    };
    if (!place(0)) return std::nullopt;
    return sol;
}
