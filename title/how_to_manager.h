#pragma once
#include <string>

#include "platform/scene/behaviour.h"

namespace rt {
class Object;
}

namespace title {

// The how-to screen, shown the first time mode 0 or mode 1 is chosen: mode 0 shows only the
// first panel (tapping), mode 1 both (tapping, then dragging); OK leads to the select screen.
class HowToManager : public rt::Cloneable<HowToManager, rt::Behaviour> {
  public:
    rt::Object* whiteFade = nullptr;
    rt::Object* howTo1 = nullptr;
    rt::Object* howTo2 = nullptr;
    rt::Object* OKButton = nullptr;
    int gameMode = 0;
    std::string push;

    void start() override;
    void PushOK();

  private:
    void LoadSelectScene();
    void PlayPush();
};

}  // namespace title
