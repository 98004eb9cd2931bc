#include <gtest/gtest.h>

#include "board_solver.h"
#include "puzzle_world.h"

namespace {

// Brings every tile to its cell of the solution by drags, then turns each by taps; all of it
// through pointer input only.
void playSolution(PuzzleWorld& w, const Solution& sol, bool movable) {
    SceneBoard board = readSceneBoard(w.runtime);
    if (movable) {
        for (int k = 0; k < board.shape.positions(); ++k) {
            const int want = sol.tileAt[static_cast<size_t>(k)];
            if (want < 0) continue;
            board = readSceneBoard(w.runtime);
            const int have = board.tileOnCell(k);
            if (have == want) continue;
            w.drag(board.tiles[static_cast<size_t>(want)]->position(),
                   board.tiles[static_cast<size_t>(have)]->position());
            w.run(0.3);
        }
    }
    board = readSceneBoard(w.runtime);
    for (size_t t = 0; t < board.tiles.size(); ++t) {
        const int k = board.cellOf[t];
        const int taps = ((sol.turnsAt[static_cast<size_t>(k)] - board.turns[t]) % 4 + 4) % 4;
        for (int i = 0; i < taps; ++i) {
            w.tap(*board.tiles[t]);
            w.run(0.3);
        }
    }
}

TEST(PuzzleEndToEnd, ExchangeStageSevenIsSolvedThroughPointerInputAndRecorded) {
    PuzzleWorld w;
    w.startPlay(1, 7);
    ASSERT_TRUE(w.gc().isCounting) << "play has started";

    const SceneBoard start = readSceneBoard(w.runtime);
    ASSERT_FALSE(start.tiles.empty());
    EXPECT_FALSE(start.model().isSolved()) << "the shuffle leaves the board unsolved";
    const std::optional<Solution> sol = solveBoard(start, true);
    ASSERT_TRUE(sol.has_value());

    playSolution(w, *sol, true);
    EXPECT_TRUE(readSceneBoard(w.runtime).model().isSolved());
    w.run(0.6);  // the check after the last release

    EXPECT_EQ(w.settings->getInt("LASTCLEAR2", -1), 7);
    EXPECT_EQ(w.settings->getInt("lastLevel", -1), w.runtime.activeSceneIndex() + 1);
    EXPECT_FALSE(w.gc().isCounting) << "the clock stopped";
    const std::string clock = w.labelText("Canvas/timeTextObj");
    EXPECT_NE(clock, "000.00");

    w.run(1.5);
    ASSERT_TRUE(w.object("Canvas/WinUI")->activeSelf()) << "the win panel is up";
    EXPECT_EQ(w.labelText("Canvas/WinUI/WinPanel/timeTextObj2"), clock);
}

}  // namespace
