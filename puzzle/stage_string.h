#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace puzzle {

// The largest board: the random-shape grid and the select screen's board miniature are this big.
inline constexpr int kMaxStageWidth = 5;
inline constexpr int kMaxStageHeight = 7;

// The stage the puzzle controller plays when it is given none: 5 × 7 with the rows
// 11111, 11111, 10101, 11111, 10101, 11111, 10101.
inline constexpr std::string_view kDefaultStageString = "5711111111111010111111101011111110101";

// A board shape: which grid positions hold a tile.
struct StageShape {
    int width = 0;
    int height = 0;
    std::vector<bool> cells;  // reading order, position r·width + c; true = a cell, false = a gap

    int positions() const { return width * height; }
    // False outside the grid.
    bool isCell(int column, int row) const;
    int cellCount() const;
    // Every cell has a cell above, below, left or right of it (no lone tile).
    bool everyCellHasANeighbour() const;
    // No outer row or column is all gaps, so the board centres on what it shows.
    bool fillsItsBox() const;
    friend bool operator==(const StageShape&, const StageShape&) = default;
};

// Outcome of reading a stage string: the shape, or why the text is not a stage.
struct StageParse {
    std::optional<StageShape> shape;
    std::string error;  // empty when shape is set

    explicit operator bool() const { return shape.has_value(); }
};

// A width digit 1–5, a height digit 1–7, then one flag "1" (cell) or "0" (gap) per position,
// rows from the top. Whatever follows the last flag (a carriage return, say) is ignored.
StageParse parseStageString(std::string_view text);

// The stage string of a shape (no trailing characters). Throws std::invalid_argument for a
// shape that no stage string can hold (size out of range, wrong number of cells).
std::string toStageString(const StageShape& shape);

// The lines of the stage list, split at every line feed. A final line feed therefore yields
// an empty last entry, and an empty text one empty entry: the game counts each as a stage.
std::vector<std::string> splitStageList(std::string_view text);

}  // namespace puzzle
