/*
 * Runs two alike scenes headlessly to check which background track starts, and switches the sound
 * off and on to check that the choice is stored. MusicWorld registers both scenes with one
 * builder, so loading either makes a fresh manager. The tests write the mode first, load a scene,
 * then run frames before they read the music.
 */
#include <gtest/gtest.h>

#include <optional>

#include "../runtime/test_world.h"
#include "decor/bgm_manager.h"
#include "decor/sound_switch.h"
#include "platform/scene/object.h"

namespace {

struct MusicWorld : TestWorld {
    MusicWorld() {
        auto build = [](rt::Runtime& rt) {
            decor::BGMManager& m = rt.create("BGMManager").add<decor::BGMManager>();
            m.BGM1 = "turn";
            m.BGM2 = "exchange";
            m.BGM3 = "random";
        };
        runtime.registerScene("A", build);
        runtime.registerScene("B", build);
    }
};

TEST(BGMManager, PlaysTheTrackOfTheStoredModeLooping) {
    const struct {
        std::optional<int> mode;
        const char* clip;
    } cases[] = {{std::nullopt, "turn"}, {0, "turn"}, {1, "exchange"},
                 {2, "random"},          {7, "turn"}, {-1, "turn"}};
    for (const auto& c : cases) {
        MusicWorld w;
        // With no mode the key stays unset, so the default is tested; 7 and -1 show that an
        // unknown number plays BGM1 as well.
        if (c.mode) w.settings->setInt("GAMEMODE", *c.mode);
        w.runtime.loadScene("A");
        w.frames(2);
        EXPECT_EQ(w.backend.music(), c.clip) << (c.mode ? *c.mode : -99);
        EXPECT_EQ(w.runtime.audio().music(), c.clip);
    }
}

TEST(BGMManager, ChoosesOnceWhenTheSceneStartsAndANewSceneChoosesAgain) {
    MusicWorld w;
    w.runtime.loadScene("A");
    w.frames(2);
    // The scene has already chosen, so this must not change its track; the load of B below picks
    // it up.
    w.settings->setInt("GAMEMODE", 1);
    w.frames(5);
    EXPECT_EQ(w.runtime.audio().music(), "turn");
    w.runtime.loadScene("B");
    w.frames(2);
    EXPECT_EQ(w.runtime.audio().music(), "exchange");
}

TEST(SoundSwitch, MutesAndUnmutesAndIsRemembered) {
    TestWorld w;
    EXPECT_TRUE(decor::soundOn(*w.settings));  // on when never switched
    EXPECT_FALSE(decor::switchSound(w.runtime));
    EXPECT_EQ(w.runtime.audio().masterVolume(), 0);
    // The -1 would come back had the switch stored nothing.
    EXPECT_EQ(w.settings->getInt("sound", -1), 0);

    TestWorld next;  // the next start of the game reads it back
    next.settings->setInt("sound", 0);
    decor::applySound(next.runtime);
    EXPECT_EQ(next.runtime.audio().masterVolume(), 0);
    EXPECT_TRUE(decor::switchSound(next.runtime));
    EXPECT_EQ(next.runtime.audio().masterVolume(), 1);
    EXPECT_EQ(next.settings->getInt("sound", -1), 1);
}

}  // namespace
