/*
 * Converts between logical screen units and world units with one scale, pixelsPerUnit, which the
 * other methods share so that their results agree. The screen is read from the scene graph on each
 * call, so a change of its size needs no update here. Of the object's transform only the position
 * counts, not the rotation.
 */
#include "platform/scene/camera.h"

#include <algorithm>

#include "platform/scene/object.h"
#include "platform/scene/scene_graph.h"

namespace rt {

float Camera::pixelsPerUnit() const {
    const ScreenInfo s = object().sceneGraph().screen();
    // With a 640 x 960 design and orthoSize 10, a 640 x 1280 screen gives min(1280, 960) / 20 = 48
    // screen units per world unit.
    const float designHeight = std::min(s.height, s.width * s.designHeight / s.designWidth);
    return designHeight / (2 * orthoSize);
}

Vec2 Camera::viewSize() const {
    const ScreenInfo s = object().sceneGraph().screen();
    const float ppu = pixelsPerUnit();
    return {s.width / ppu, s.height / ppu};
}

Vec3 Camera::screenToWorld(Vec2 screen, float depth) const {
    const ScreenInfo s = object().sceneGraph().screen();
    const float ppu = pixelsPerUnit();
    const Vec3 c = object().position();
    return {c.x + (screen.x - s.width / 2) / ppu, c.y + (screen.y - s.height / 2) / ppu,
            c.z + depth};
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    const ScreenInfo s = object().sceneGraph().screen();
    const float ppu = pixelsPerUnit();
    const Vec3 c = object().position();
    return {(world.x - c.x) * ppu + s.width / 2, (world.y - c.y) * ppu + s.height / 2};
}

}  // namespace rt
