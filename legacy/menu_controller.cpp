/*
 * Runs the level menu: start restores the sound and the row's position from the settings, update
 * answers the back key, and the remaining methods serve the menu's buttons. The stored help flag
 * decides how a level is reached: while it is unset, loadLevel only opens the help panel, and
 * goFromHelp sets the flag and loads the newest level. goToHelp sets it in advance, so leaving
 * that panel merely closes it. The UI pointers may be null, and each use is guarded.
 */
#include "legacy/menu_controller.h"

#include "decor/sound_switch.h"
#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/services/phone/phone.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"

namespace legacy {

int MenuController::lastLevel() const {
    return progress::readLastLevel(runtime().settings());
}

void MenuController::start() {
    if (SplashUI) SplashUI->setActive(showSplashScreen);
    // Turning the toggle on runs switchSound through its change handler, which makes sound false;
    // updateSound must come after it to apply the final state.
    if (runtime().settings().getInt(progress::kSoundKey, progress::kAbsentSound) == 0 &&
        noSoundToggle)
        noSoundToggle->set(true);
    updateSound();
    if (levelsContent) {
        rt::Vec3 p = levelsContent->localPosition();
        // The row moves left by one spacing per level reached: at level 1 by 0, at level 4 by (1 -
        // 4) * 200 = -600.
        p.x += static_cast<float>(1 - lastLevel()) * kLevelSpacing;
        levelsContent->setLocalPosition(p);
        // Past the end of the row (every level unlocked) the row stops at its last button.
        if (rt::Object* view = levelsContent->parent())
            if (rt::ScrollView* scroll = view->get<rt::ScrollView>()) scroll->dragBy({0, 0});
    }
}

void MenuController::update() {
    if (!runtime().backPressed()) return;
    runtime().consumeBack();
    if (helpUI && helpUI->activeSelf())
        helpUI->setActive(false);
    else
        runtime().quit();
}

void MenuController::loadLevel(const std::string& level) {
    if (runtime().settings().getInt(progress::kHelpShowedKey, progress::kAbsentHelpShowed) != 0) {
        if (runtime().hasScene(level)) runtime().loadScene(level);
    } else {
        ShowHelp();
    }
}

void MenuController::ShowHelp() {
    if (helpUI) helpUI->setActive(true);
}

void MenuController::goToHelp() {
    ShowHelp();
    runtime().settings().setInt(progress::kHelpShowedKey, 1);
}

void MenuController::goFromHelp() {
    rt::Settings& store = runtime().settings();
    if (store.getInt(progress::kHelpShowedKey, progress::kAbsentHelpShowed) != 0) {
        if (helpUI) helpUI->setActive(false);
        return;
    }
    store.setInt(progress::kHelpShowedKey, 1);
    // The newest level, by its index in the scene list; a count past the last level (or a
    // scene list without it) falls back to the last level there is.
    int level = lastLevel();
    // With 999 stored and 30 levels the loop stops at 30; with no level at all it stays at 1 and
    // the check below loads nothing.
    if (!runtime().hasScene(std::to_string(level)))
        for (level = 1; runtime().hasScene(std::to_string(level + 1));) ++level;
    if (runtime().hasScene(std::to_string(level))) runtime().loadScene(level);
}

void MenuController::OpenUrl(const std::string& url) {
    if (rt::Phone* phone = runtime().service<rt::Phone>()) phone->openUrl(url);
}

void MenuController::switchSound() {
    sound = !sound;
    decor::setSound(runtime(), sound);
}

void MenuController::updateSound() {
    runtime().audio().setMasterVolume(sound ? 1.0f : 0.0f);
}

void MenuController::debug_clearPrefs() {
    runtime().settings().deleteAll();
}

void MenuController::debug_Restart() {
    runtime().loadScene(runtime().activeSceneIndex());
}

void MenuController::debug_UnlockAllLevels() {
    runtime().settings().setInt(progress::kLastLevelKey, 999);
    runtime().settings().setInt(progress::kHelpShowedKey, 1);
    debug_Restart();
}

}  // namespace legacy
