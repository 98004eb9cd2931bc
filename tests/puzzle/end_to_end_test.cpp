/*
 * Plays whole boards through the scene's own input and then checks what the settings store holds.
 * Each test starts play, works out a list of actions from the board as the scene shows it,
 * performs them and lets time run until the win panel is up. The second test also gives the world
 * a store backed by a file, locks that file from another SQLite connection during the clear, and
 * opens it again at the end to see what reached the disk.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include "board_solver.h"
#include "platform/store/sqlite_settings.h"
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

    // The clock text was read after the clock had stopped, so the panel must show that same text
    // 1.5 seconds later.
    w.run(1.5);
    ASSERT_TRUE(w.object("Canvas/WinUI")->activeSelf()) << "the win panel is up";
    EXPECT_EQ(w.labelText("Canvas/WinUI/WinPanel/timeTextObj2"), clock);
}

TEST(PuzzleEndToEnd, AClearMadeWhileAnotherProgramLocksTheStoreIsSavedWhenTheLockGoes) {
    // mkdtemp replaces the six X's in place, so it gets the string's own buffer, and folder then
    // holds the real path.
    std::string folder = ::testing::TempDir() + "korokuji-locked-XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::filesystem::path file = std::filesystem::path(folder) / "settings.db";
    std::vector<std::string> warnings;
    {
        auto store = rt::openSettingsFile(
            file, nullptr, [&](const std::string& line) { warnings.push_back(line); });
        ASSERT_NE(store, nullptr);
        PuzzleWorld w(std::move(store), 7);
        w.startPlay(0, 3);
        const std::vector<Action> actions = solvingActions(w, false);
        ASSERT_FALSE(actions.empty());

        sqlite3* other = nullptr;
        sqlite3_open(file.c_str(), &other);
        // Nothing is written inside this transaction, so the ROLLBACK below does no more than free
        // the lock.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        performAll(w, actions, 0, actions.size());
        w.run(2.5);
        ASSERT_TRUE(w.object("Canvas/WinUI")->activeSelf()) << "the win plays on";
        EXPECT_EQ(w.settings->getInt("LASTCLEAR1", -1), 3) << "kept, not dropped";
        EXPECT_TRUE(w.settings->hasUnsavedWrites());
        ASSERT_EQ(warnings.size(), 1u) << "the player hears it once";

        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        w.frames(1);  // the next frame takes it
        EXPECT_FALSE(w.settings->hasUnsavedWrites());
    }
    auto reopened = rt::openSettingsFile(file, nullptr);
    EXPECT_EQ(reopened->getInt("LASTCLEAR1", -1), 3);
    EXPECT_TRUE(reopened->hasKey("lastLevel"));
    // The second store was opened without a callback, so a count still at 1 means the late save
    // added no warning.
    EXPECT_EQ(warnings.size(), 1u);
    reopened.reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
