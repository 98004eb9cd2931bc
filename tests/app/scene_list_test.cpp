// The game's scene list as setUpGame registers it, and the generator played from a QA script.
#include "app/scene_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/game.h"
#include "app/options.h"
#include "legacy/menu_scene.h"
#include "platform/base/settings.h"
#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/headless/automation.h"
#include "platform/headless/headless_backend.h"
#include "platform/services/phone/phone_recorder.h"
#include "puzzle/stage_string.h"

namespace {

// A headless game on in-memory settings, with a script runner attached. The member order matters:
// runtime is built from backend and the store, and qa from runtime, backend and out, so each must
// be declared after what it uses.
struct Game {
    std::unique_ptr<rt::Settings> store = rt::makeMemorySettings();
    rt::HeadlessBackend backend;
    rt::Runtime runtime{backend, *store, 4};
    std::ostringstream out;
    rt::ScriptRunner qa{runtime, backend, out};
    explicit Game(const std::string& scene = "", int storedSound = 1) {
        // Stored before setUpGame, so the start itself meets the player's sound choice.
        store->setInt("sound", storedSound);
        Options o;
        o.headless = true;
        o.scene = scene;
        setUpGame(runtime, o, std::filesystem::temp_directory_path());
        runtime.tick(1.0 / 60);
    }
    // The service pointer is not checked, so a recorder must be registered before this is called.
    const rt::PhoneRecorder& phone() const { return *runtime.service<rt::PhoneRecorder>(); }
    rt::ScriptRunner::Result run(const std::string& script) {
        std::istringstream in(script);
        return qa.run(in, "qa.txt");
    }
    // Also leaves the game in that scene, which the music test relies on. The tick stands between
    // asking for the scene and reading the index.
    int indexOf(const std::string& scene) {
        runtime.loadScene(scene);
        runtime.tick(1.0 / 60);
        return runtime.activeSceneIndex();
    }
};

TEST(SceneList, ThePuzzleComesFirstAndLevelKStandsAtIndexK) {
    Game g;
    const int levels = legacy::levelCount(g.runtime);
    // The expected count comes from the stage list itself, so adding stages needs no change here.
    EXPECT_EQ(levels, static_cast<int>(
                          puzzle::splitStageList(*g.runtime.resources().text("StageData")).size()));
    EXPECT_EQ(g.indexOf("Puzzle"), 0);
    // Samples both ends and the middle; with Puzzle at 0, a scene slipped in before the levels
    // would shift them all.
    for (int k : {1, 2, 17, levels}) EXPECT_EQ(g.indexOf(std::to_string(k)), k);
    EXPECT_FALSE(g.runtime.hasScene(std::to_string(levels + 1)));
    EXPECT_TRUE(g.runtime.hasScene("Menu"));
    EXPECT_TRUE(g.runtime.hasScene("Generator"));
}

// The scenes --help names are the scenes the game registers, every one of them.
TEST(SceneList, HelpNamesEveryRegisteredScene) {
    Game g;
    const std::string help = usageText();
    // Without the heading, find gives npos and substr throws, which fails the test.
    const std::string scenes = help.substr(help.find("\nScenes:\n"));
    for (const std::string& name : g.runtime.sceneNames()) {
        // "17" has no character outside the digits, so it is a level. An empty name would pass
        // that search too, hence the first check.
        const bool level =
            !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
        if (!level) {
            // The trailing space stops a name from matching as the start of a longer one.
            EXPECT_NE(scenes.find("\n  " + name + " "), std::string::npos) << name;
        }
    }
    EXPECT_NE(scenes.find("\n  1 to N "), std::string::npos);
    // The other direction: each scene in the list that is not numbered must be registered.
    for (const GameScene& scene : gameScenes())
        if (!scene.numbered) {
            EXPECT_TRUE(g.runtime.hasScene(scene.name)) << scene.name;
        }
}

TEST(SceneList, PuzzleScenesPlayTheModesMusicAndTheSoundSwitchHoldsFromTheStart) {
    Game g;
    g.store->setInt("GAMEMODE", 1);
    g.indexOf("Puzzle");
    g.runtime.tick(1.0 / 60);
    EXPECT_EQ(g.runtime.audio().music(), "Sound/bgm_exchange");
    // GAMEMODE is still 1 here, so the level's music does not follow the stored mode.
    g.indexOf("3");  // a level: the turning mode
    g.runtime.tick(1.0 / 60);
    EXPECT_EQ(g.runtime.audio().music(), "Sound/bgm_turn");

    EXPECT_EQ(g.runtime.audio().masterVolume(), 1);
    // Needs a second game, because the sound setting has to be stored before the start.
    Game muted("", 0);  // sound switched off in an earlier run
    EXPECT_EQ(muted.runtime.audio().masterVolume(), 0);
}

TEST(SceneList, TheGeneratorIsPlayableFromAScript) {
    Game g("Generator");
    const auto r = g.run(
        "click iWidth\n"
        "key backspace\n"
        "type 2\n"
        "click iHeight\n"
        "key backspace\n"
        "type 2\n"
        "click GenerateButton\n"
        "tap 8 -3\n"  // beside the board: nothing
        "click CopyButton\n"
        "dump\n");
    // Stops here with the runner's message if a step failed, before the dump is read.
    ASSERT_EQ(r.exitCode, 0) << r.message;
    const std::string json = g.out.str();
    EXPECT_NE(json.find("\"input\":\"2\""), std::string::npos) << json;
    // The 2 typed for each side comes first, then four characters, as many as a 2 by 2 board has
    // cells.
    EXPECT_EQ(g.phone().clipboard(), "221111");
    EXPECT_NE(json.find("\"text\":\"221111\""), std::string::npos);
}

}  // namespace
