#pragma once
#include <string>

#include "platform/scene/behaviour.h"

namespace decor {

// Plays the music of the mode last chosen, looping, from the scene's first frame. A scene change
// to another scene with the same track leaves it playing.
class BGMManager : public rt::Cloneable<BGMManager, rt::Behaviour> {
  public:
    std::string BGM1;  // the turning mode, and any mode the game does not know
    std::string BGM2;  // the exchange mode
    std::string BGM3;  // the random mode
    int gameMode = 0;

    // The track for a mode.
    const std::string& clipFor(int mode) const;
    void start() override;
};

}  // namespace decor
