#pragma once
#include <cstdint>

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace rt {

// An orthographic camera looking along +z. It shows `orthoSize` world units above and below its
// position over the design's height; a taller screen shows more above and below, a wider one
// more at the sides, at the same scale.
class Camera : public Cloneable<Camera> {
  public:
    float orthoSize = 10;
    Color background{0.85f, 0.93f, 1.0f, 1.0f};
    // Layers whose hit areas receive pointer events (bit n = layer n).
    uint32_t eventMask = 0xffffffffu;

    float pixelsPerUnit() const;  // logical screen units per world unit
    Vec2 viewSize() const;        // the world units the whole screen shows
    // The screen point (logical units, origin bottom left) in the scene, at the camera's depth
    // plus `depth`.
    Vec3 screenToWorld(Vec2 screen, float depth = 0) const;
    Vec2 worldToScreen(Vec3 world) const;
};

}  // namespace rt
