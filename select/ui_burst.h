#pragma once
#include "platform/scene/behaviour.h"

namespace selection {

// A short interface effect (sparkle, flash, unlock burst): from its first frame it grows by
// `grow` and turns by `spin` degrees over `life` seconds, fading out when `fade` is set, then
// removes itself.
class UiBurst : public rt::Cloneable<UiBurst, rt::Behaviour> {
  public:
    float life = 1;
    float grow = 1;  // the scale reached at the end, as a factor of the start
    float spin = 0;
    bool fade = true;

    void start() override;
};

}  // namespace selection
