#pragma once
#include "platform/base/math.h"
#include "platform/scene/behaviour.h"

namespace rt {
class Object;
}

namespace title {

// The visible face of a mode button whose own image is clear: its colour while the button can
// be pressed, grey with a lock and a hint of how to open the mode while it cannot.
class ModeButtonFace : public rt::Cloneable<ModeButtonFace, rt::Behaviour> {
  public:
    rt::Object* face = nullptr;  // the tinted picture
    rt::Object* lock = nullptr;  // lock mark and hint, shown while locked
    rt::Color open{};
    rt::Color locked{0.45f, 0.47f, 0.55f, 1};  // white words still read on it

    void update() override;
};

}  // namespace title
