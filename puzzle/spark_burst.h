#pragma once
#include "platform/scene/behaviour.h"

namespace play {

// The sparkle of two halves that complete a whale: it swells, fades and removes itself.
class SparkBurst : public rt::Cloneable<SparkBurst, rt::Behaviour> {
  public:
    void awake() override;
    float lifeTime = 0.4f;
};

}  // namespace play
