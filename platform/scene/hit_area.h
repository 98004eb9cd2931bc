#pragma once
#include <cstdint>
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace rt {

class Object;

// An axis-aligned box in the scene.
struct Box {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool contains(Vec2 p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
    // Touching boxes intersect.
    bool intersects(const Box& o) const {
        return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
    }
};

// A box hit area on its object's layer: pointer events, ray casts and overlap tests use it.
class BoxHitArea : public Cloneable<BoxHitArea> {
  public:
    BoxHitArea() = default;
    explicit BoxHitArea(Vec2 size, Vec2 offset = {}) : size(size), offset(offset) {}
    Vec2 size{1, 1};
    Vec2 offset{};
    bool enabled = true;
    // The box around the transformed hit area, in the scene.
    Box bounds() const;
    bool isActive() const;  // enabled and its object active in the hierarchy
};

inline constexpr uint32_t layerBit(int layer) {
    return 1u << layer;
}

}  // namespace rt
