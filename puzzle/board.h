#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "puzzle/stage_string.h"

namespace puzzle {

// ---- Halves ----

enum class Colour : uint8_t { Blue, Green, Red, Yellow };
inline constexpr std::array<Colour, 4> kColours = {Colour::Blue, Colour::Green, Colour::Red,
                                                   Colour::Yellow};

// "blue", "green", "red", "yellow": the tag a half object carries.
std::string_view colourTag(Colour colour);
std::optional<Colour> colourFromTag(std::string_view tag);

enum class Size : uint8_t { Big, Small };

// "big" or "small": the name a half object carries.
std::string_view sizeName(Size size);

struct Half {
    Colour colour = Colour::Blue;
    Size size = Size::Big;
    friend bool operator==(Half, Half) = default;
};

// Two facing halves match when they share the colour and differ in size.
bool halvesMatch(Half a, Half b);

// The half that completes `half` across an edge: same colour, the other size.
Half findMatch(Half half);
// The same by a half object's name and tag, as the scene holds them: any name but "small"
// counts as big; an unknown colour has no match.
std::optional<Half> findMatch(std::string_view name, std::string_view color);

// The half templates of the active colours, blue, green, red, yellow in this order, each
// colour its big half then its small half. `active` is indexed like kColours.
std::vector<Half> bufferHalfs(const std::array<bool, 4>& active);

// ---- Sides and slots ----

// Slots of an upright tile and sides of a cell share the numbering, clockwise from the top.
inline constexpr int kTop = 0;
inline constexpr int kRight = 1;
inline constexpr int kBottom = 2;
inline constexpr int kLeft = 3;

// The half in slot s of a tile turned clockwise by q quarter turns lies on side (s + q) mod 4.
constexpr int sideOfSlot(int slot, int quarterTurns) {
    return ((slot + quarterTurns) % 4 + 4) % 4;
}
constexpr int slotOnSide(int side, int quarterTurns) {
    return ((side - quarterTurns) % 4 + 4) % 4;
}
constexpr int oppositeSide(int side) {
    return (side + 2) % 4;
}

// ---- Tiles and board ----

struct Tile {
    std::array<Half, 4> halves;  // by slot: 0 top, 1 right, 2 bottom, 3 left when upright
    int q = 0;                   // clockwise quarter turns from upright, 0 to 3
    int home = 0;                // the grid position the tile was generated at

    Half halfOnSide(int side) const { return halves[static_cast<size_t>(slotOnSide(side, q))]; }
    void turnRight() { q = (q + 1) % 4; }
    void turnLeft() { q = (q + 3) % 4; }
};

// A grid of W × H positions in reading order; a tile stands on every cell, none on a gap.
// It is the board in play: which tile stands on each cell and how far it is turned, changed by
// every turn and exchange, so that the rules below always judge the board as it stands.
// Positions outside the grid throw std::out_of_range; a gap holds no tile, so nothing about
// it is good, matched or correct.
class Board {
  public:
    // Tiles for the cells of `shape`, upright at their home positions, with the halves of
    // `slots` (slot s of position k at 4k + s, one record per position of the grid).
    // Throws std::invalid_argument when `slots` does not cover the grid.
    Board(const StageShape& shape, const std::vector<Half>& slots);

    int width() const { return width_; }
    int height() const { return height_; }
    int positions() const { return width_ * height_; }

    bool isCell(int position) const;
    const Tile* tileAt(int position) const;
    Tile* tileAt(int position);
    // The cell positions in reading order.
    std::vector<int> cellPositions() const;
    // The cell on which the tile generated at `home` stands now, or -1 when none was.
    int cellOf(int home) const;

    // The position across `side` of `position`, or -1 beyond the border.
    int neighbour(int position, int side) const;

    // The half of the neighbouring tile on the same edge, if a tile stands there.
    std::optional<Half> facingHalf(int position, int side) const;
    // The half on `side` faces no tile: the edge lies on the border or next to a gap.
    bool isFree(int position, int side) const;
    // The half on `side` faces a half of its colour and the other size.
    bool isMatched(int position, int side) const;
    // Every half of the tile there is matched or free.
    bool isGood(int position) const;
    // Every tile is good, whatever arrangement got it there.
    bool isSolved() const;
    // The tile there is at home and upright.
    bool isCorrect(int position) const;
    // How many tiles are good, and how many correct.
    int goodCount() const;
    int correctCount() const;

    // Turns the tile there clockwise by `quarterTurns` (negative turns it left).
    void turn(int position, int quarterTurns);
    // Turns the tile there upright, however far it was turned.
    void turnUpright(int position);
    // Exchanges the tiles on two cells. Throws std::invalid_argument when either is a gap.
    void exchange(int a, int b);

  private:
    void checkPosition(int position) const;

    int width_;
    int height_;
    std::vector<std::optional<Tile>> tiles_;  // by position
};

// The par of a turning board: the fewest clockwise quarter turns (taps) of tiles standing where
// they are that leave it solved, whatever arrangement solves it; none when no turns solve it.
std::optional<int> fewestTaps(const Board& board);

}  // namespace puzzle
