// The fair clock: away from the player, play is held and the board covered.
#include "puzzle/fair_clock.h"

#include <gtest/gtest.h>

#include "progress/play_options.h"
#include "puzzle_world.h"

namespace {

using State = play::FairClock::State;

// A 3 by 3 turning board with play already running for a second, so the clock is above zero when a
// test takes the focus away.
struct Away : PuzzleWorld {
    explicit Away(bool fair = true) {
        useStageList("33111111111\n");
        // The option is written before the scene is loaded and play begins, so the whole play runs
        // under it.
        progress::setOption(*settings, progress::PlayOption::FairClock, fair);
        runUntilPlay(0, 0);
        run(1);
    }
    // Looks the object up by name on each call and dereferences it unchecked, so the puzzle scene
    // has to be loaded.
    play::FairClock& clock() const { return *runtime.find("FairClock")->get<play::FairClock>(); }
    bool covered() const { return object("Canvas/PauseUI")->activeInHierarchy(); }
};

TEST(FairClock, FocusLossStopsTheClockCoversTheBoardAndNothingReachesATileUntilTheCountEnds) {
    Away w;
    w.backend.focusLost();
    w.frames(1);
    const double stopped = w.gc().time;
    EXPECT_EQ(w.clock().state(), State::Paused);
    EXPECT_TRUE(w.covered());
    EXPECT_EQ(w.labelText("Canvas/PauseUI/PauseCard/PauseTitle"), "Paused");
    w.run(5);
    EXPECT_EQ(w.gc().time, stopped) << "the clock is held";

    play::Tile& t = PuzzleWorld::tileOf(w.gc().Tiles[4]);
    const int turns = t.quarterTurns();
    w.tap(*w.gc().Tiles[4]);
    EXPECT_EQ(w.clock().state(), State::Paused) << "still away: a press changes nothing";
    w.backend.focusGained();
    w.frames(1);
    EXPECT_EQ(w.clock().state(), State::Paused) << "back, but waiting for the player";
    w.tap(*w.gc().Tiles[4]);  // the first press starts the count, it turns nothing
    EXPECT_EQ(w.clock().state(), State::CountingDown);
    EXPECT_FALSE(w.object("Canvas/PauseUI/PauseCard")->activeInHierarchy()) << "board in view";
    // A key, a tap and the back key are tried during the count. The turn count, the dialog, the
    // time and the tap count below show that none of them got through.
    w.backend.key(rt::Key::Space);
    w.frames(1);
    w.tap(*w.gc().Tiles[4]);
    w.backend.backKey();
    w.frames(1);
    EXPECT_EQ(t.quarterTurns(), turns);
    EXPECT_FALSE(w.object("Canvas/QuitUI")->activeSelf()) << "the back key is held too";
    EXPECT_EQ(w.gc().time, stopped);
    EXPECT_EQ(w.gc().taps, 0);

    // The count has to be over within these 2.2 seconds. The next tap must then give exactly one
    // turn, which also shows that no held press was queued: from 3 turns, (3 + 1) % 4 is 0.
    w.run(2.2);
    EXPECT_EQ(w.clock().state(), State::Playing);
    EXPECT_FALSE(w.covered());
    w.tap(*w.gc().Tiles[4]);
    EXPECT_EQ(t.quarterTurns(), (turns + 1) % 4) << "play runs on";
    EXPECT_GT(w.gc().time, stopped);
}

TEST(FairClock, BackgroundAndFocusLossDuringTheCountPauseAgain) {
    Away w;
    w.backend.background();
    w.frames(1);
    EXPECT_EQ(w.clock().state(), State::Paused);
    w.backend.foreground();
    w.frames(1);
    w.backend.key(rt::Key::Enter);  // a key starts the count as a press does
    w.frames(1);
    EXPECT_EQ(w.clock().state(), State::CountingDown);
    w.run(1);
    // Losing the focus in the middle of the count drops back to the paused state with its card, so
    // the player has to start the count again.
    w.backend.focusLost();
    w.frames(1);
    EXPECT_EQ(w.clock().state(), State::Paused);
    EXPECT_TRUE(w.object("Canvas/PauseUI/PauseCard")->activeInHierarchy());
}

TEST(FairClock, PlayThatStartsWhileAwayStartsHeld) {
    PuzzleWorld w;
    w.useStageList("33111111111\n");
    w.load(0, 0);
    // The focus goes after loading but before play starts, and 3.5 seconds reach past that start.
    // isCounting and held are separate: play counts as started while the time stays at 0.
    w.backend.focusLost();
    w.run(3.5);
    ASSERT_TRUE(w.gc().isCounting);
    EXPECT_TRUE(w.gc().held);
    EXPECT_EQ(w.gc().time, 0);
}

TEST(FairClock, SwitchedOffTheClockRunsOnAsBeforeAndASolvedBoardIsNotCovered) {
    Away off(false);
    off.backend.focusLost();
    off.run(1);
    EXPECT_EQ(off.clock().state(), State::Playing);
    // One second from the setup and one from the run above make about 2; the bound of 1.9 leaves
    // room for frame steps.
    EXPECT_GT(off.gc().time, 1.9);

    Away solved;
    solved.gc().LevelComplete();
    solved.backend.focusLost();
    solved.frames(1);
    EXPECT_FALSE(solved.covered());
}

}  // namespace
