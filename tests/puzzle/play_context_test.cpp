// A play without progress: the puzzle built with a context that keeps none of the game's
// progress, plays a stage of its own choosing and leads back to a scene of its own.
#include <gtest/gtest.h>

#include "fake_ads.h"
#include "progress/play_options.h"
#include "solve_by_input.h"

namespace {

// A replay of stage 1 in the exchange mode, going back to "Album" without the interstitial;
// the store holds the turning mode's stage 0 as the game's own choice.
struct Replay : PuzzleWorld {
    FakeAds ads;
    Replay() {
        ads.interstitialShown = true;  // one is always ready: the replay must not show it
        useStageList("33111111111\n33111101111\n");
        play::PlayContext replay = play::PlayContext::withoutProgress("Album");
        replay.advertOnWayBack = false;
        replay.mode = 1;
        replay.stage = 1;
        runtime.registerScene("Replay",
                              [replay](rt::Runtime& rt) { buildPuzzleScene(rt, replay); });
        runtime.registerScene("Album", [](rt::Runtime& rt) { rt.create("AlbumManager"); });
        settings->setInt("GAMEMODE", 0);
        settings->setInt("STAGENO", 0);
        settings->setInt("lastLevel", 3);
        runtime.loadScene("Replay");
        frames(1);
        for (int i = 0; i < 1000 && !gc().isCounting; ++i) frames(1);
    }
    bool advertOffered() const {
        return std::find(ads.calls.begin(), ads.calls.end(), "Show_Interstitial2") !=
               ads.calls.end();
    }
};

TEST(PlayContext, AReplayPlaysItsOwnStageAndKeepsOnlyItsBestTime) {
    Replay w;
    EXPECT_EQ(w.gc().gameMode, 1);
    EXPECT_TRUE(w.gc().isMovable);
    EXPECT_EQ(w.gc().stageNo, 1);
    EXPECT_EQ(w.gc().stageData, "33111101111");

    const std::vector<Action> plan = solvingActions(w, true);
    performAll(w, plan, 0, plan.size());
    w.run(2.5);
    ASSERT_TRUE(w.gc().complete);
    // The game's choice, its pending clears and the legacy menu's level are as they were.
    EXPECT_EQ(w.settings->getInt("GAMEMODE", -5), 0);
    EXPECT_EQ(w.settings->getInt("STAGENO", -5), 0);
    EXPECT_EQ(w.settings->getInt("lastLevel", -5), 3);
    EXPECT_FALSE(w.settings->hasKey("LASTCLEAR1"));
    EXPECT_FALSE(w.settings->hasKey("LASTCLEAR2"));
    EXPECT_TRUE(progress::bestTime(*w.settings, 1, 1).has_value());

    w.click("Canvas/WinUI/WinPanel/StageSelectButton");
    w.run(1.1);
    EXPECT_EQ(w.runtime.activeScene(), "Album");
    EXPECT_FALSE(w.advertOffered());
}

TEST(PlayContext, EveryWayBackDuringPlayLeadsToTheContextsScene) {
    for (const bool byQuitDialog : {false, true}) {
        SCOPED_TRACE(byQuitDialog);
        Replay w;
        if (byQuitDialog) {
            w.backend.backKey();
            w.frames(1);
            w.click("Canvas/QuitUI/QuitPanel/QuitYesButton");
        } else {
            w.click("Canvas/StageButton/stagetButton");
        }
        w.run(1.1);
        EXPECT_EQ(w.runtime.activeScene(), "Album");
        EXPECT_FALSE(w.advertOffered());
    }
}

}  // namespace
