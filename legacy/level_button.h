#pragma once
#include "platform/scene/behaviour.h"

namespace rt {
class Object;
}

namespace legacy {

class MenuController;

// One level's button in the menu; its object's name is the level's number.
class LevelButton : public rt::Cloneable<LevelButton, rt::Behaviour> {
  public:
    MenuController* menu = nullptr;
    rt::Object* lockIcon = nullptr;
    bool unlocked = false;

    void start() override;
    void loadLevel();
};

// A level button's number: its object's name as a decimal integer, 0 when it is none.
int levelNumber(const rt::Object& button);

}  // namespace legacy
