#pragma once
#include "platform/base/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/routine.h"

namespace play {
class Transformer;
}

namespace decor {

// Slides its object in from an offset every time the object becomes active; optionally moves it
// away again later (back to the offset it came from) and removes it. Needs a Transformer on the
// same object.
class Appear : public rt::Cloneable<Appear, rt::Behaviour> {
  public:
    rt::Vec3 distance{};       // where the slide starts, from the resting place
    rt::Vec3 startPos{};       // the resting place: the world position on creation
    float delay = 0;           // before the slide-in
    float time = 0.5f;         // of each slide
    float timeBeforeAway = 0;  // > 0: the object leaves again; 0 or less: it stays
    bool awayDie = false;      // destroyed once it has left
    play::Transformer* transformer = nullptr;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    rt::Routine Move(float wait);

  private:
    void slideTo(rt::Vec3 target);
    int visit_ = 0;  // counts activations; a routine of an earlier one stops at its next wait
};

}  // namespace decor
