// Small behaviours of the currency panel's pieces.
#pragma once
#include "platform/scene/behaviour.h"

namespace selection {

// A short flash: grows from `fromScale` to `toScale` and fades out over `life` seconds from
// the moment it appears (hit, get, lose and row-complete effects).
class FadeBurst : public rt::Cloneable<FadeBurst, rt::Behaviour> {
  public:
    float fromScale = 0.5f, toScale = 1.8f, life = 0.5f;
    void start() override;
};

// Draws a slider's value as the width of its child "Fill", which is anchored at the left.
class MeterFill : public rt::Cloneable<MeterFill, rt::Behaviour> {
  public:
    void update() override;
};

}  // namespace selection
