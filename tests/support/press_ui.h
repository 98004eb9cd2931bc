#pragma once
// A press where a player presses: the centre of a UI object, down and up, one frame each.
#include "platform/core/raycast.h"
#include "platform/scene/object.h"

namespace support {

// `world` gives `runtime`, a headless `backend` and `frames(n)`.
template <class World>
void pressUi(World& world, const rt::Object& object) {
    const rt::Vec2 at = rt::screenCentre(world.runtime, *object.uiRect());
    world.backend.pointerDown(at);
    world.frames(1);
    world.backend.pointerUp(at);
    world.frames(1);
}

}  // namespace support
