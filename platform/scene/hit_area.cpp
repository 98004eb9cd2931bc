/*
 * Turns a box hit area into an upright box in the scene by transforming its four corners and
 * taking their extremes. A rotated area therefore gets a larger box: 2 x 2 turned by 45 degrees
 * becomes about 2.83 on each side.
 */
#include "platform/scene/hit_area.h"

#include <algorithm>

#include "platform/scene/camera.h"
#include "platform/scene/object.h"

namespace rt {

Box BoxHitArea::bounds() const {
    const Mat4 m = object().localToWorld();
    const float hx = size.x / 2, hy = size.y / 2;
    const Vec3 corners[4] = {
        m.point({offset.x - hx, offset.y - hy, 0}), m.point({offset.x + hx, offset.y - hy, 0}),
        m.point({offset.x + hx, offset.y + hy, 0}), m.point({offset.x - hx, offset.y + hy, 0})};
    // Starting from a corner instead of zeros keeps the box from stretching to the scene's origin.
    Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec3& c : corners) {
        b.minX = std::min(b.minX, c.x);
        b.maxX = std::max(b.maxX, c.x);
        b.minY = std::min(b.minY, c.y);
        b.maxY = std::max(b.maxY, c.y);
    }
    return b;
}

bool BoxHitArea::isActive() const {
    return enabled && object().activeInHierarchy();
}

}  // namespace rt
