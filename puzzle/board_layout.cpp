/*
 * Works out the scale and container position that bring a stage into view. layoutBoard centres the
 * full grid, finds where its cells land once scaled, then shifts the container by the distance
 * between the centre of their box and the wanted centre.
 */
#include "puzzle/board_layout.h"

#include <algorithm>

namespace puzzle {

namespace {
// The board's centre sits slightly above the middle of the view.
constexpr float kCentreY = 0.2f;
}  // namespace

Point homeTilePosition(int position, int width) {
    // Position 7 at width 3 is column 1, row 2, hence (3.77, -7.54).
    return {kTileDelta * static_cast<float>(position % width),
            -kTileDelta * static_cast<float>(position / width)};
}

float boardScale(int width, int height) {
    // A 3 × 5 board gets the smaller of 2.3 / 3 and 4 / 5, about 0.77; boards up to 2 × 4 keep
    // scale 1.
    const float sx = width >= 3 ? 1.0f / (static_cast<float>(width) / 2.3f) : 1.0f;
    const float sy = height >= 5 ? 1.0f / (static_cast<float>(height) * 0.25f) : 1.0f;
    return std::min(sx, sy);
}

Point FindCenterPoint(const std::vector<Point>& points) {
    if (points.empty()) return {};
    Point low = points.front();
    Point high = points.front();
    for (const Point& p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f};
}

BoardLayout layoutBoard(const StageShape& shape) {
    const float w = static_cast<float>(shape.width);
    const float h = static_cast<float>(shape.height);
    const Point placed{kTileDelta * (1 - w) * 0.5f, kTileDelta * (h - 1) * 0.5f + kCentreY};
    const float scale = boardScale(shape.width, shape.height);

    // The remaining tiles where the placed and scaled container puts them.
    std::vector<Point> tiles;
    for (int k = 0; k < shape.positions(); ++k) {
        if (!shape.cells[static_cast<size_t>(k)]) continue;
        const Point local = homeTilePosition(k, shape.width);
        // The scale shrinks the offsets inside the container, not the container's own position.
        tiles.push_back({placed.x + local.x * scale, placed.y + local.y * scale});
    }
    const Point centre = FindCenterPoint(tiles);
    return {scale, {placed.x - centre.x, placed.y - (centre.y - kCentreY)}};
}

}  // namespace puzzle
