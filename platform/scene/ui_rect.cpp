/*
 * Computes the upright world-space box that encloses a UI rectangle centred on its object.
 */
#include "platform/scene/ui_rect.h"

#include <algorithm>

#include "platform/scene/object.h"

namespace rt {

UiRect::Rect UiRect::worldRect() const {
    const Mat4 m = object().localToWorld();
    const float hx = size.x / 2, hy = size.y / 2;
    const Vec3 a = m.point({-hx, -hy, 0}), b = m.point({hx, hy, 0});
    // For a square turned 45 degrees, a and b share one x; c and d supply the width.
    const Vec3 c = m.point({-hx, hy, 0}), d = m.point({hx, -hy, 0});
    const float minX = std::min({a.x, b.x, c.x, d.x}), maxX = std::max({a.x, b.x, c.x, d.x});
    const float minY = std::min({a.y, b.y, c.y, d.y}), maxY = std::max({a.y, b.y, c.y, d.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace rt
