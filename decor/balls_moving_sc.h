#pragma once
#include "platform/base/math.h"
#include "platform/scene/behaviour.h"

namespace decor {

// Moves its object back and forth along the object's own up axis, turning round once it is more
// than minMaxDistance from where it started.
class Balls_Moving_SC : public rt::Cloneable<Balls_Moving_SC, rt::Behaviour> {
  public:
    float minMaxDistance = 3.5f;
    float distPerSec = 2.5f;
    float mult = 1.0f;  // +1 along the axis, -1 against it
    rt::Vec3 stPos{};

    void start() override;
    void update() override;
};

}  // namespace decor
