#pragma once
#include <array>
#include <memory>

#include "platform/base/math.h"
#include "platform/scene/behaviour.h"

namespace selection {

// A sparkle that rides on a flying crystal or diamond and goes 0.5 s after it has gone. Its
// children, when it has any, trail behind on the places it passed a few frames ago.
class CrystalSpark : public rt::Cloneable<CrystalSpark, rt::Behaviour> {
  public:
    std::weak_ptr<rt::Object> crystalObj;
    void update() override;

  private:
    static constexpr size_t kHistory = 12;
    std::array<rt::Vec3, kHistory> trail_{};
    size_t seen_ = 0;
    bool leaving_ = false;
};

}  // namespace selection
