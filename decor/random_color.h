#pragma once
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/behaviour.h"

namespace decor {

// Gives the main camera a background colour drawn from Colors on the scene's first frame.
class RandomColor : public rt::Cloneable<RandomColor, rt::Behaviour> {
  public:
    std::vector<rt::Color> Colors;
    void start() override;
};

}  // namespace decor
