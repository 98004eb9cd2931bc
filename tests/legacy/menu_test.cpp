/*
 * Drives the legacy level menu without a window, through QA script lines, and checks what it
 * shows, stores and launches. Each test builds its own MenuWorld with in-memory settings, so no
 * progress carries over from one test to the next. The usual order is to seed the settings, open
 * the menu, let a moment pass, click by object path, then read the scene objects, the settings or
 * the active scene. Progress travels between menu and puzzle through the settings: the menu writes
 * the mode and stage to play, and a completed level raises lastLevel.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <sstream>
#include <string>

#include "legacy/level_button.h"
#include "legacy/menu_controller.h"
#include "legacy/menu_scene.h"
#include "platform/base/settings.h"
#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/headless/automation.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene/object.h"
#include "platform/services/phone/phone_recorder.h"
#include "platform/ui/ui.h"
#include "puzzle/game_controller.h"
#include "puzzle/puzzle_scene.h"

namespace {

constexpr int kLevels = 6;

// The puzzle at index 0, six level scenes after it and the menu, as the game lists them.
struct MenuWorld {
    // Declaration order matters: the runtime is built from the backend and the store, and the
    // script runner from the runtime, the backend and the stream. Members are destroyed in
    // reverse, so each goes before what it refers to.
    std::unique_ptr<rt::Settings> store = rt::makeMemorySettings();
    rt::HeadlessBackend backend;
    rt::Runtime runtime{backend, *store, 5};
    rt::PhoneRecorder& phone = rt::installPhoneRecorder(runtime);
    std::ostringstream out;
    rt::ScriptRunner qa{runtime, backend, out, 50};

    MenuWorld() {
        runtime.resources().setRoot(KOROKUJI_RESOURCE_DIR);
        registerPuzzleScene(runtime);
        // The level scenes are built by the puzzle's own builder. Registering them after the
        // puzzle gives scene "1" index 1, which the first play test checks.
        legacy::registerLevelScenes(runtime, kLevels, buildPuzzleScene);
        legacy::registerMenuScene(runtime);
    }
    void open() { qa.execute("scene Menu"); }
    // A click, and the frame that applies a scene load it asked for.
    void click(const std::string& path) {
        qa.execute("click " + path);
        qa.execute("frames 1");
    }
    void wait(double s) { qa.execute("wait " + std::to_string(s)); }

    // k counts from 1 to kLevels, as the button names do; unlocked() dereferences the result, so k
    // must name a real button.
    rt::Object* level(int k) const {
        return runtime.findPath("Canvas/levelsView/levelsContent/" + std::to_string(k));
    }
    bool unlocked(int k) const {
        const auto* b = level(k)->get<legacy::LevelButton>();
        // Every read also checks that the lock icon shows exactly when the level is locked, so
        // unlockedCount() checks all six icons as it counts.
        EXPECT_EQ(b->lockIcon->activeSelf(), !b->unlocked) << k;
        return b->unlocked;
    }
    int unlockedCount() const {
        int n = 0;
        for (int k = 1; k <= kLevels; ++k) n += unlocked(k);
        return n;
    }
    float rowX() const {
        return runtime.findPath("Canvas/levelsView/levelsContent")->localPosition().x;
    }
    bool helpShown() const { return runtime.findPath("Canvas/helpUI")->activeSelf(); }
    // The fallback of -99 tells a key that was never written from one stored as 0.
    int setting(const char* key) const { return store->getInt(key, -99); }
};

// Where the row stands before the menu moves it: its first button at the view's left edge.
constexpr float kRowStart = (40 + kLevels * 200 - 640) / 2.0f;

TEST(LegacyMenu, AFreshInstallOpensLevelOneOnlyWithTheRowAtItsStart) {
    MenuWorld w;
    w.open();
    w.wait(0.1);
    EXPECT_EQ(w.unlockedCount(), 1);
    EXPECT_TRUE(w.unlocked(1));
    EXPECT_FLOAT_EQ(w.rowX(), kRowStart);
    EXPECT_FALSE(w.helpShown());
    EXPECT_EQ(w.runtime.audio().masterVolume(), 1);
}

TEST(LegacyMenu, ReachedLevelsAreOpenAndTheRowShowsTheNewest) {
    struct Case {
        int32_t lastLevel;
        int unlocked;
        float rowX;
    };
    // With six levels kRowStart is (40 + 1200 - 640) / 2 = 300. Newest level 3 moves the row two
    // buttons of 200 to the left, to -100, and the far end is -300.
    const Case cases[] = {
        {3, 3, kRowStart - 400},
        // Damaged values: below the first level a fresh menu, far past the last every level
        // with the row stopped at its last button.
        {0, 1, kRowStart},
        {-2147483647 - 1, 1, kRowStart},
        {2147483647, kLevels, -kRowStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastLevel);
        MenuWorld w;
        w.store->setInt("lastLevel", c.lastLevel);
        w.open();
        w.wait(0.1);
        EXPECT_EQ(w.unlockedCount(), c.unlocked);
        // The count alone would pass with the wrong buttons open; this checks that the newest
        // expected one is among them.
        EXPECT_TRUE(w.unlocked(c.unlocked));
        EXPECT_FLOAT_EQ(w.rowX(), c.rowX);
    }
}

TEST(LegacyMenu, SoundStoredOffStartsWithTheSwitchOnAndTheSwitchTurnsSoundBackOn) {
    MenuWorld w;
    w.store->setInt("sound", 0);
    w.open();
    w.wait(0.1);
    // The switch means "no sound", so on goes with volume 0 and a stored 0.
    auto* toggle = w.runtime.findPath("Canvas/noSoundToggle")->get<rt::Toggle>();
    EXPECT_TRUE(toggle->isOn);
    EXPECT_EQ(w.runtime.audio().masterVolume(), 0);
    EXPECT_EQ(w.setting("sound"), 0);
    w.click("Canvas/noSoundToggle");
    EXPECT_FALSE(toggle->isOn);
    EXPECT_EQ(w.runtime.audio().masterVolume(), 1);
    EXPECT_EQ(w.setting("sound"), 1);
    w.click("Canvas/noSoundToggle");
    EXPECT_EQ(w.runtime.audio().masterVolume(), 0);
    EXPECT_EQ(w.setting("sound"), 0);
}

TEST(LegacyMenu, TheFirstPlayPassesThroughHelpIntoTheNewestLevelWhichUnlocksTheNext) {
    MenuWorld w;
    w.open();
    w.wait(0.1);
    w.click("Canvas/levelsView/levelsContent/2");  // locked: nothing
    EXPECT_FALSE(w.helpShown());
    w.click("Canvas/levelsView/levelsContent/1");
    EXPECT_TRUE(w.helpShown());
    EXPECT_EQ(w.runtime.activeScene(), "Menu");
    w.wait(0.5);  // the panel slides in
    w.click("Canvas/helpUI/HelpPanel/HelpStartButton");
    EXPECT_EQ(w.runtime.activeScene(), "1");
    EXPECT_EQ(w.runtime.activeSceneIndex(), 1);
    EXPECT_EQ(w.setting("helpShowed"), 1);
    EXPECT_EQ(w.setting("GAMEMODE"), 0);
    EXPECT_EQ(w.setting("STAGENO"), 0);

    // The level is the puzzle on the first stage; clearing it opens level 2.
    w.wait(1);
    auto* gc = w.runtime.find("GameController")->get<play::GameController>();
    EXPECT_EQ(gc->stageNo, 0);
    // Completes the level directly instead of playing it. Stage 0 is level 1, so the stored
    // lastLevel becomes 2, and opening level 2 later stores stage 1.
    gc->LevelComplete();
    EXPECT_EQ(w.setting("lastLevel"), 2);
    w.open();
    w.wait(0.1);
    EXPECT_EQ(w.unlockedCount(), 2);
    w.click("Canvas/levelsView/levelsContent/2");  // help seen: straight in
    EXPECT_EQ(w.runtime.activeScene(), "2");
    EXPECT_EQ(w.setting("STAGENO"), 1);
}

// Differs from the first play, where a level button brought up help and leaving it started a
// level: here helpShowed is already 1 when the start button is pressed, so the menu stays.
TEST(LegacyMenu, TheHelpButtonMarksHelpSeenSoLeavingItOnlyClosesIt) {
    MenuWorld w;
    w.open();
    w.click("HelpButton");
    EXPECT_TRUE(w.helpShown());
    EXPECT_EQ(w.setting("helpShowed"), 1);
    w.wait(0.5);
    w.click("Canvas/helpUI/HelpPanel/HelpStartButton");
    EXPECT_FALSE(w.helpShown());
    EXPECT_EQ(w.runtime.activeScene(), "Menu");
}

TEST(LegacyMenu, LeavingHelpTheFirstTimePastTheLastLevelOpensTheLastLevel) {
    MenuWorld w;
    // This stores 7, which has no scene of its own; helpShowed is still unset, so the level button
    // brings up help first.
    w.store->setInt("lastLevel", kLevels + 1);  // every level cleared
    w.open();
    w.click("Canvas/levelsView/levelsContent/6");
    w.wait(0.5);
    w.click("Canvas/helpUI/HelpPanel/HelpStartButton");
    EXPECT_EQ(w.runtime.activeScene(), "6");
}

TEST(LegacyMenu, TheBackKeyClosesTheHelpPanelFirstThenQuits) {
    MenuWorld w;
    w.open();
    w.click("HelpButton");
    w.qa.execute("key back");
    EXPECT_FALSE(w.helpShown());
    EXPECT_FALSE(w.runtime.quitRequested());
    w.qa.execute("key back");
    EXPECT_TRUE(w.runtime.quitRequested());
}

TEST(LegacyMenu, TheStoreButtonOpensTheStorePageAndABuildWithoutOneHasNoButton) {
    MenuWorld w;
    w.open();
    const std::string store = KOROKUJI_STORE_URL;
    ASSERT_EQ(w.runtime.findPath("Canvas/StoreButton")->activeSelf(), !store.empty());
    // With no store address the hidden button is all there is to check.
    if (store.empty()) return;
    w.click("StoreButton");
    ASSERT_EQ(w.phone.openedUrls().size(), 1u);
    EXPECT_EQ(w.phone.openedUrls()[0], store);
}

TEST(LegacyMenu, DebugControlsShowOnlyInDebugRunsAndUnlockClearAndRestart) {
    {
        // The variable is set or cleared before each world is built and its menu opened. The inner
        // scope ends the first world before the second begins.
        unsetenv("KOROKUJI_DEBUG");
        MenuWorld w;
        w.open();
        EXPECT_FALSE(w.runtime.findPath("Canvas/debugUnlockAll")->activeSelf());
    }
    setenv("KOROKUJI_DEBUG", "1", 1);
    MenuWorld w;
    w.open();
    w.click("debugUnlockAll");
    w.wait(0.1);  // the menu again
    // 999 lies far past the six levels, so the menu has to cap it both for the buttons and for the
    // row's position.
    EXPECT_EQ(w.setting("lastLevel"), 999);
    EXPECT_EQ(w.setting("helpShowed"), 1);
    EXPECT_EQ(w.unlockedCount(), kLevels);
    EXPECT_FLOAT_EQ(w.rowX(), -kRowStart);  // stopped at its last button
    w.click("debugClearPrefs");
    EXPECT_TRUE(w.store->entries().empty());
    w.click("debugRestart");
    w.wait(0.1);
    EXPECT_EQ(w.unlockedCount(), 1);
    // The environment belongs to the whole process, so a leftover value would show the debug
    // controls to later tests.
    unsetenv("KOROKUJI_DEBUG");
}

}  // namespace
