#pragma once
#include "platform/scene/behaviour.h"

namespace title {

// The splash picture: on screen for `splashTime` seconds from its first frame, across scene
// changes, then off for the rest of the run. A splash that a later scene brings in again
// removes itself at once.
class SplashScreen : public rt::Cloneable<SplashScreen, rt::Behaviour> {
  public:
    static inline SplashScreen* ss = nullptr;  // the single live splash
    float splashTime = 2.0f;

    void start() override;
    void onDestroy() override;
    void Disable();
};

}  // namespace title
