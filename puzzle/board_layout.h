#pragma once
#include <vector>

#include "puzzle/stage_string.h"

namespace puzzle {

// Spacing of neighbouring tiles in world units (the controller's `delta`).
inline constexpr float kTileDelta = 3.77f;

struct Point {
    float x = 0;
    float y = 0;
    friend bool operator==(Point, Point) = default;
};

// Where the tile of `position` stands inside the tile container: columns go right, rows down.
Point homeTilePosition(int position, int width);

// The board's scale: 2.3 columns fit across from 3 columns on, 4 rows fit down from 5 rows on,
// and the tighter of the two wins.
float boardScale(int width, int height);

// No point → (0, 0); otherwise the centre of the smallest box around the points.
Point FindCenterPoint(const std::vector<Point>& points);

// Where the tile container ends up and how it is scaled.
struct BoardLayout {
    float scale = 1;
    Point position;
};

// Scales the board and places its container so that the box around the remaining tiles is
// centred on (0, 0.2), whatever gaps the shape has at its edges.
BoardLayout layoutBoard(const StageShape& shape);

}  // namespace puzzle
