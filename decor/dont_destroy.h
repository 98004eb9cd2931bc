#pragma once
#include "platform/scene/behaviour.h"

namespace decor {

// Keeps its object (and the object's children) alive across scene changes, once: a second
// DontDestroy object that a later scene brings destroys itself and the first stays.
class DontDestroy : public rt::Cloneable<DontDestroy, rt::Behaviour> {
  public:
    static inline DontDestroy* dd = nullptr;  // the single surviving instance

    void awake() override;
    void onDestroy() override;
};

}  // namespace decor
