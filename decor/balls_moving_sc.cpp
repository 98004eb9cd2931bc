#include "decor/balls_moving_sc.h"

#include "platform/core/runtime.h"
#include "platform/scene/object.h"

namespace decor {

void Balls_Moving_SC::start() {
    stPos = object().position();
}

void Balls_Moving_SC::update() {
    const rt::Vec3 axis = object().rotation().rotate({0, 1, 0});
    const rt::Vec3 here = object().position();
    const rt::Vec3 away = here - stPos;
    // Turn round only while still heading outwards: after a long frame the object can be past
    // the limit for more than one frame, and turning again there would hold it at the edge.
    const float outwards = (away.x * axis.x + away.y * axis.y + away.z * axis.z) * mult;
    if (away.length() > minMaxDistance && outwards > 0) mult = mult > 0 ? -1.0f : 1.0f;
    const float step = mult * static_cast<float>(runtime().time().delta) * distPerSec;
    object().setPosition(here + axis * step);
}

}  // namespace decor
