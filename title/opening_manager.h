#pragma once
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"

namespace rt {
class Object;
}

namespace title {

// The opening story: pages of pictures with a text in the device language, turned by a tap,
// shown once on the first start; after the last page it returns to the title screen.
class OpeningManager : public rt::Cloneable<OpeningManager, rt::Behaviour> {
  public:
    std::vector<rt::Object*> pageObj;  // each with a CanvasGroup
    std::vector<rt::Object*> backObj;  // each with an Image, same index
    rt::Object* button = nullptr;      // the tap control, active while a tap is taken
    rt::Object* whiteFade = nullptr;
    std::string push;
    std::string page;
    int pageNo = 0;
    std::vector<rt::Object*> storyTextObj;     // Japanese labels
    std::vector<rt::Object*> engStoryTextObj;  // English labels

    void awake() override;
    void start() override;

    void TapScreen();
    void LoadSelectScene();  // loads "Title"

  private:
    void PlayPage();
    void PlayPush();
};

}  // namespace title
