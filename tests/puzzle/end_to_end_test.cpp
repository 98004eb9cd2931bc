#include <gtest/gtest.h>

#include "board_solver.h"
#include "puzzle_world.h"
#include "solve_by_input.h"

namespace {

TEST(PuzzleEndToEnd, ExchangeStageSevenIsSolvedThroughPointerInputAndRecorded) {
    PuzzleWorld w;
    w.startPlay(1, 7);
    ASSERT_TRUE(w.gc().isCounting) << "play has started";

    const SceneBoard start = readSceneBoard(w.runtime);
    ASSERT_FALSE(start.tiles.empty());
    EXPECT_FALSE(start.model().isSolved()) << "the shuffle leaves the board unsolved";
    // Drags to exchange and taps to turn, computed from what the scene shows.
    const std::vector<Action> actions = solvingActions(w, true);
    ASSERT_FALSE(actions.empty());
    performAll(w, actions, 0, actions.size());
    EXPECT_TRUE(readSceneBoard(w.runtime).model().isSolved());
    w.run(0.6);  // the check after the last release

    EXPECT_EQ(w.settings->getInt("LASTCLEAR2", -1), 7);
    ASSERT_TRUE(w.settings->hasKey("lastLevel"));
    EXPECT_EQ(w.settings->getInt("lastLevel", -1), w.runtime.activeSceneIndex() + 1);
    EXPECT_FALSE(w.gc().isCounting) << "the clock stopped";
    const std::string clock = w.labelText("Canvas/timeTextObj");
    EXPECT_NE(clock, "000.00");

    w.run(1.5);
    ASSERT_TRUE(w.object("Canvas/WinUI")->activeSelf()) << "the win panel is up";
    EXPECT_EQ(w.labelText("Canvas/WinUI/WinPanel/timeTextObj2"), clock);
}

}  // namespace
