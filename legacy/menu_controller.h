#pragma once
#include <string>

#include "platform/scene/behaviour.h"

namespace rt {
class Object;
class Toggle;
}  // namespace rt

namespace legacy {

// The level menu: a scrolling row of level buttons that unlock as levels are cleared, a help
// panel shown before the first level, the sound-off switch and three debugging operations.
// Level k is the scene named "k", which stands at index k of the scene list.
class MenuController : public rt::Cloneable<MenuController, rt::Behaviour> {
  public:
    // Spacing of the level buttons: the row moves by one button per level reached.
    static constexpr float kLevelSpacing = 200;

    rt::Toggle* noSoundToggle = nullptr;  // its change runs switchSound (scene wiring)
    rt::Object* helpUI = nullptr;
    rt::Object* levelsContent = nullptr;
    bool showSplashScreen = false;
    rt::Object* SplashUI = nullptr;
    bool sound = true;

    void start() override;
    void update() override;

    void loadLevel(const std::string& level);
    void ShowHelp();
    void goToHelp();
    void goFromHelp();
    void OpenUrl(const std::string& url);
    void switchSound();
    void updateSound();
    void debug_clearPrefs();
    void debug_Restart();
    void debug_UnlockAllLevels();

  private:
    int lastLevel() const;
};

}  // namespace legacy
