/*
 * Keeps a grid of tiles with four halves each, tells whether touching halves match, and computes
 * the fewest taps that solve a board. The grid is stored row by row with an empty optional for a
 * gap. After construction only turn, turnUpright and exchange alter it, and the queries work out
 * their answers from the tiles afresh. The solved test builds on isGood, which combines isMatched
 * and isFree, and these find the adjoining tile through neighbour. fewestTaps reads the board and
 * tries its turns on copies.
 */
#include "puzzle/board.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace puzzle {

std::string_view colourTag(Colour colour) {
    switch (colour) {
        case Colour::Blue:
            return "blue";
        case Colour::Green:
            return "green";
        case Colour::Red:
            return "red";
        case Colour::Yellow:
            return "yellow";
    }
    return "";
}

std::optional<Colour> colourFromTag(std::string_view tag) {
    // Searching through colourTag keeps both directions in step; a colour left out of kColours
    // would never be found.
    for (Colour colour : kColours) {
        if (colourTag(colour) == tag) return colour;
    }
    return std::nullopt;
}

std::string_view sizeName(Size size) {
    return size == Size::Small ? "small" : "big";
}

bool halvesMatch(Half a, Half b) {
    return a.colour == b.colour && a.size != b.size;
}

Half findMatch(Half half) {
    return {half.colour, half.size == Size::Small ? Size::Big : Size::Small};
}

std::optional<Half> findMatch(std::string_view name, std::string_view color) {
    const std::optional<Colour> colour = colourFromTag(color);
    if (!colour) return std::nullopt;
    // Only the colour can fail here: a name other than "small" is taken as big and answered with
    // the small half.
    return Half{*colour, name == "small" ? Size::Big : Size::Small};
}

std::vector<Half> bufferHalfs(const std::array<bool, 4>& active) {
    std::vector<Half> halfs;
    for (size_t i = 0; i < kColours.size(); ++i) {
        // Flag i belongs to kColours[i], so the order of that list decides what a flag means.
        if (!active[i]) continue;
        halfs.push_back({kColours[i], Size::Big});
        halfs.push_back({kColours[i], Size::Small});
    }
    return halfs;
}

Board::Board(const StageShape& shape, const std::vector<Half>& slots)
    : width_(shape.width), height_(shape.height) {
    // The sizes are checked first, and the matching counts let the loop below index both lists
    // without further tests.
    if (width_ < 1 || height_ < 1 || shape.cells.size() != static_cast<size_t>(positions())) {
        throw std::invalid_argument("a board needs a shape with one flag per position");
    }
    if (slots.size() != 4 * static_cast<size_t>(positions())) {
        throw std::invalid_argument("a board needs four halves for every position of its grid");
    }
    tiles_.resize(static_cast<size_t>(positions()));
    for (int k = 0; k < positions(); ++k) {
        if (!shape.cells[static_cast<size_t>(k)]) continue;
        Tile tile;
        // Gaps have entries in `slots` too, so the offset depends on the position alone: position
        // 3 takes slots 12 to 15.
        for (size_t s = 0; s < 4; ++s) tile.halves[s] = slots[4 * static_cast<size_t>(k) + s];
        // The home is the starting position and travels with the tile, which lets cellOf and
        // isCorrect recognise it after exchanges.
        tile.home = k;
        tiles_[static_cast<size_t>(k)] = tile;
    }
}

void Board::checkPosition(int position) const {
    if (position < 0 || position >= positions()) {
        throw std::out_of_range("position " + std::to_string(position) + " is off the board");
    }
}

bool Board::isCell(int position) const {
    return tileAt(position) != nullptr;
}

const Tile* Board::tileAt(int position) const {
    checkPosition(position);
    const auto& tile = tiles_[static_cast<size_t>(position)];
    return tile ? &*tile : nullptr;
}

Tile* Board::tileAt(int position) {
    // Casting the const away is sound because this overload runs on a non-const board, so the tile
    // itself is not const.
    return const_cast<Tile*>(std::as_const(*this).tileAt(position));
}

std::vector<int> Board::cellPositions() const {
    std::vector<int> cells;
    for (int k = 0; k < positions(); ++k) {
        if (tiles_[static_cast<size_t>(k)]) cells.push_back(k);
    }
    return cells;
}

int Board::cellOf(int home) const {
    // A search is needed because exchange moves tiles without keeping an index. A home that was a
    // gap or lies off the grid ends in -1.
    for (int k = 0; k < positions(); ++k) {
        const auto& tile = tiles_[static_cast<size_t>(k)];
        if (tile && tile->home == home) return k;
    }
    return -1;
}

int Board::neighbour(int position, int side) const {
    checkPosition(position);
    const int column = position % width_;
    const int row = position / width_;
    // Folds any side number into 0 to 3, negative ones included: -1 becomes 3 and 5 becomes 1.
    switch (((side % 4) + 4) % 4) {
        case kTop:
            return row > 0 ? position - width_ : -1;
        case kRight:
            // Without the column test the last cell of a row would touch the first of the next: on
            // a 5-wide board position 4 has no right neighbour, though position 5 exists.
            return column + 1 < width_ ? position + 1 : -1;
        case kBottom:
            return row + 1 < height_ ? position + width_ : -1;
        default:
            return column > 0 ? position - 1 : -1;
    }
}

// Empty for three reasons: the position is a gap, the side lies on the edge, or the neighbour is a
// gap. isMatched is therefore false on a free side, and isGood has to ask isFree as well.
std::optional<Half> Board::facingHalf(int position, int side) const {
    if (!isCell(position)) return std::nullopt;
    const int other = neighbour(position, side);
    if (other < 0) return std::nullopt;
    const Tile* facing = tileAt(other);
    if (!facing) return std::nullopt;
    return facing->halfOnSide(oppositeSide(side));
}

bool Board::isFree(int position, int side) const {
    if (!isCell(position)) return false;
    const int other = neighbour(position, side);
    return other < 0 || !isCell(other);
}

bool Board::isMatched(int position, int side) const {
    const std::optional<Half> facing = facingHalf(position, side);
    return facing && halvesMatch(tileAt(position)->halfOnSide(side), *facing);
}

bool Board::isGood(int position) const {
    if (!isCell(position)) return false;
    for (int side = 0; side < 4; ++side) {
        // A side that touches nothing counts as good, so a tile with no neighbours is good in any
        // turn.
        if (!isMatched(position, side) && !isFree(position, side)) return false;
    }
    return true;
}

// A board without cells counts as solved, as there is nothing to fail the test.
bool Board::isSolved() const {
    for (int k : cellPositions()) {
        if (!isGood(k)) return false;
    }
    return true;
}

bool Board::isCorrect(int position) const {
    const Tile* tile = tileAt(position);
    // Stricter in place and turn than isGood, which looks only at the touching halves: a tile can
    // be good away from home.
    return tile && tile->home == position && tile->q == 0;
}

int Board::goodCount() const {
    const std::vector<int> cells = cellPositions();
    return static_cast<int>(
        std::count_if(cells.begin(), cells.end(), [this](int k) { return isGood(k); }));
}

int Board::correctCount() const {
    const std::vector<int> cells = cellPositions();
    return static_cast<int>(
        std::count_if(cells.begin(), cells.end(), [this](int k) { return isCorrect(k); }));
}

void Board::turn(int position, int quarterTurns) {
    Tile* tile = tileAt(position);
    if (!tile) throw std::invalid_argument("no tile stands on a gap");
    // Keeps q within 0 to 3 for negative turns too: q 1 turned by -2 gives -1, then 3.
    tile->q = ((tile->q + quarterTurns) % 4 + 4) % 4;
}

void Board::turnUpright(int position) {
    Tile* tile = tileAt(position);
    if (!tile) throw std::invalid_argument("no tile stands on a gap");
    tile->q = 0;
}

void Board::exchange(int a, int b) {
    if (!isCell(a) || !isCell(b)) throw std::invalid_argument("tiles are exchanged between cells");
    // The whole tiles change places, so their turn and home go along.
    std::swap(tiles_[static_cast<size_t>(a)], tiles_[static_cast<size_t>(b)]);
}

}  // namespace puzzle

namespace puzzle {

// Cells are taken in reading order while the quarter turns of the last `width` cells (the
// frontier: every cell an undecided cell still touches) are kept as base-4 digits, with the
// fewest taps that reach each frontier. A cell's turn only has to agree with the cell above
// (the frontier's oldest digit) and the cell to its left (its newest), so a 5-wide board needs
// 4^5 frontiers at most.
std::optional<int> fewestTaps(const Board& board) {
    const int width = board.width();
    int states = 1;
    // Time and memory grow fourfold with each extra column: 1024 states at width 5, 4096 at width
    // 6.
    for (int i = 0; i < width; ++i) states *= 4;
    const int unreachable = std::numeric_limits<int>::max();
    std::vector<int> cost(static_cast<size_t>(states), unreachable);
    std::vector<int> next(cost.size());
    // Nothing is decided yet, so the one starting frontier is all zeros. Those digits are not read
    // as turns, because the first row has no tile above.
    cost[0] = 0;
    const int oldest = states / 4;  // the place value of the cell above in a frontier

    auto turnOf = [](int frontier, int place) { return frontier / place % 4; };
    for (int k = 0; k < board.positions(); ++k) {
        // After the swap below, `next` holds the costs of an earlier step and must be cleared.
        std::fill(next.begin(), next.end(), unreachable);
        const Tile* tile = board.tileAt(k);
        const int above = board.neighbour(k, kTop);
        const int left = board.neighbour(k, kLeft);
        // A null pointer stands for the edge as well as for a gap, and either puts no demand on
        // this cell.
        const Tile* aboveTile = above >= 0 ? board.tileAt(above) : nullptr;
        const Tile* leftTile = left >= 0 ? board.tileAt(left) : nullptr;
        for (int frontier = 0; frontier < states; ++frontier) {
            // Skipping also keeps the additions below from overflowing, since unreachable is the
            // largest int.
            if (cost[static_cast<size_t>(frontier)] == unreachable) continue;
            // With width 2, frontier 7 has the digits 1 and 3; 7 % 4 * 4 is 12, and adding turn 2
            // gives 14, digits 3 and 2.
            const int shifted = frontier % oldest * 4;  // the cell above leaves the frontier
            if (!tile) {                                // a gap: nothing to turn, digit 0
                int& best = next[static_cast<size_t>(shifted)];
                // Frontiers that differ only in their oldest digit meet in the same entry, so the
                // cheaper one has to win.
                best = std::min(best, cost[static_cast<size_t>(frontier)]);
                continue;
            }
            for (int q = 0; q < 4; ++q) {
                Tile turned = *tile;
                turned.q = q;
                if (aboveTile) {
                    Tile a = *aboveTile;
                    // The neighbour's turn comes from the frontier, not from the board, whose q is
                    // only where the taps are counted from.
                    a.q = turnOf(frontier, oldest);
                    if (!halvesMatch(a.halfOnSide(kBottom), turned.halfOnSide(kTop))) continue;
                }
                if (leftTile) {
                    Tile l = *leftTile;
                    l.q = turnOf(frontier, 1);
                    if (!halvesMatch(l.halfOnSide(kRight), turned.halfOnSide(kLeft))) continue;
                }
                // Taps go one way only: from q 3 to 1 takes 2, and from 0 to 3 takes 3 rather than
                // one back.
                const int taps = ((q - tile->q) % 4 + 4) % 4;
                int& best = next[static_cast<size_t>(shifted + q)];
                best = std::min(best, cost[static_cast<size_t>(frontier)] + taps);
            }
        }
        cost.swap(next);
    }
    // Any final frontier will do, since a pair of touching cells was checked when the later of the
    // two was placed. If none was reached, no set of turns solves the board.
    const int best = *std::min_element(cost.begin(), cost.end());
    if (best == unreachable) return std::nullopt;
    return best;
}

}  // namespace puzzle
