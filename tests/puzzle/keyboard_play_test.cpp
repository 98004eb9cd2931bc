// Play by keyboard through the QA-script interface: a cursor, turns, exchanges, the rotate
// buttons and Tab.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "board_solver.h"
#include "platform/headless/automation.h"
#include "progress/play_options.h"
#include "puzzle/keyboard_cursor.h"
#include "puzzle_world.h"

namespace {

// A 3 × 3 board played only by keys of a QA script.
struct KeyboardWorld : PuzzleWorld {
    std::ostringstream out;
    rt::ScriptRunner script{runtime, backend, out, 50};  // frames of one fixed step
    explicit KeyboardWorld(int mode) {
        useStageList("33111111111\n");
        runUntilPlay(mode, 0);
    }
    void keys(const std::string& lines) {
        std::istringstream in(lines);
        const auto r = script.run(in, "keys.txt");
        ASSERT_EQ(r.exitCode, 0) << r.message;
    }
    play::KeyboardCursor& cursor() const {
        return *runtime.find("KeyboardCursor")->get<play::KeyboardCursor>();
    }
    // Moves the shown cursor to grid position `cell` of the 3-wide board with arrow keys.
    void cursorTo(int cell) {
        const int c = cursor().cell();
        std::string lines;
        for (int dx = cell % 3 - c % 3; dx != 0; dx += dx > 0 ? -1 : 1)
            lines += dx > 0 ? "key right\n" : "key left\n";
        for (int dy = cell / 3 - c / 3; dy != 0; dy += dy > 0 ? -1 : 1)
            lines += dy > 0 ? "key down\n" : "key up\n";
        keys(lines);
    }
};

const char* arrowToward(int from, int to) {
    if (to == from + 1) return "right";
    if (to == from - 1) return "left";
    return to > from ? "down" : "up";
}

// The cells from `a` to `b`: along the row first, then along the column.
std::vector<int> pathBetween(int a, int b) {
    std::vector<int> path{a};
    while (path.back() % 3 != b % 3)
        path.push_back(path.back() + (b % 3 > path.back() % 3 ? 1 : -1));
    while (path.back() != b) path.push_back(path.back() + (b > path.back() ? 3 : -3));
    return path;
}

void solveByKeys(KeyboardWorld& w, bool movable) {
    SceneBoard board = readSceneBoard(w.runtime);
    const std::optional<Solution> sol = solveBoard(board, movable);
    ASSERT_TRUE(sol);
    w.keys("key space\n");  // shows the cursor
    ASSERT_TRUE(w.cursor().shown());
    if (movable) {
        // Every exchange of two tiles as a walk of neighbour exchanges there and back, which
        // leaves the tiles in between where they were.
        for (int k = 0; k < 9; ++k) {
            board = readSceneBoard(w.runtime);
            const int want = sol->tileAt[static_cast<size_t>(k)];
            const int from = board.cellOf[static_cast<size_t>(want)];
            if (from == k) continue;
            const std::vector<int> path = pathBetween(from, k);
            w.cursorTo(from);
            for (size_t i = 1; i < path.size(); ++i)
                w.keys(std::string("key shift+") + arrowToward(path[i - 1], path[i]) +
                       "\nwait 0.25\n");
            w.cursorTo(path[path.size() - 2]);
            for (size_t i = path.size() - 2; i > 0; --i)
                w.keys(std::string("key shift+") + arrowToward(path[i], path[i - 1]) +
                       "\nwait 0.25\n");
        }
    }
    board = readSceneBoard(w.runtime);
    for (size_t t = 0; t < board.tiles.size(); ++t) {
        const int k = board.cellOf[t];
        ASSERT_EQ(board.tileOnCell(k),
                  movable ? sol->tileAt[static_cast<size_t>(k)] : board.tileOnCell(k));
        const int taps = ((sol->turnsAt[static_cast<size_t>(k)] - board.turns[t]) % 4 + 4) % 4;
        w.cursorTo(k);
        for (int i = 0; i < taps; ++i) w.keys("key enter\nwait 0.25\n");
    }
    w.keys("wait 0.8\n");
}

TEST(KeyboardPlay, SolvesATurningBoardByKeysAlone) {
    KeyboardWorld w(0);
    solveByKeys(w, false);
    EXPECT_TRUE(w.gc().complete);
    EXPECT_FALSE(w.gc().isCounting);
    EXPECT_GT(w.soundCount("Sound/tap"), 0);
}

TEST(KeyboardPlay, SolvesAnExchangeBoardByKeysAlone) {
    KeyboardWorld w(1);
    solveByKeys(w, true);
    EXPECT_TRUE(w.gc().complete);
    EXPECT_GT(w.soundCount("Sound/move"), 0) << "exchanges sound as under the pointer";
}

TEST(KeyboardPlay, TheCursorSkipsNothingOffTheBoardAndShowsTheRotateButtonsForItsTile) {
    KeyboardWorld w(0);
    EXPECT_FALSE(w.object("Canvas/RotateUI")->activeSelf());
    w.keys("key left\n");  // shows it on the first cell, without moving
    EXPECT_EQ(w.cursor().cell(), 0);
    w.keys("key left\nkey up\n");
    EXPECT_EQ(w.cursor().cell(), 0) << "the border holds it";
    w.keys("key right\nkey down\n");
    EXPECT_EQ(w.cursor().cell(), 4);
    EXPECT_TRUE(w.object("Canvas/RotateUI")->activeSelf());
    // The rotate buttons turn the cursor's tile, left and right, each a counted tap.
    play::Tile& t = PuzzleWorld::tileOf(w.cursor().tile());
    const int before = t.quarterTurns();
    w.click("Canvas/RotateUI/RotateLeftButton");
    EXPECT_EQ(t.quarterTurns(), (before + 3) % 4);
    w.run(0.3);
    w.click("Canvas/RotateUI/RotateRightButton");
    w.click("Canvas/RotateUI/RotateRightButton");
    EXPECT_EQ(t.quarterTurns(), (before + 1) % 4);
    EXPECT_EQ(w.gc().taps, 3);
    // Exchanges are for the exchange mode: in the turning mode shift+arrow only moves.
    w.keys("key shift+right\n");
    EXPECT_EQ(w.cursor().cell(), 5);
    // A press on the board hands play back to the pointer.
    w.tap(*w.gc().Tiles[0]);
    EXPECT_FALSE(w.cursor().shown());
    EXPECT_FALSE(w.object("Canvas/RotateUI")->activeSelf());
    // The dump shows the cursor.
    w.keys("key down\ndump\n");
    EXPECT_NE(w.out.str().find("\"shown\":true,\"cell\":5"), std::string::npos) << w.out.str();
}

TEST(KeyboardPlay, TabReachesTheButtonsAndEnterPressesThem) {
    KeyboardWorld w(0);
    w.keys("key tab\ndump\n");
    EXPECT_NE(w.out.str().find("\"name\":\"stagetButton\""), std::string::npos);
    EXPECT_EQ(w.runtime.keyFocus(), w.object("Canvas/StageButton/stagetButton"));
    w.keys("key enter\nwait 0.1\n");
    EXPECT_EQ(w.gc().nextScene, "Select") << "the way back was pressed";
}

TEST(KeyboardPlay, SwitchedOffTheKeysMoveNothing) {
    PuzzleWorld w;
    w.useStageList("33111111111\n");
    progress::setOption(*w.settings, progress::PlayOption::KeyboardPlay, false);
    w.runUntilPlay(0, 0);
    w.backend.key(rt::Key::Space);
    w.frames(1);
    w.backend.key(rt::Key::Space);
    w.frames(1);
    const auto& cursor = *w.runtime.find("KeyboardCursor")->get<play::KeyboardCursor>();
    EXPECT_FALSE(cursor.shown());
    EXPECT_EQ(w.gc().taps, 0);
}

}  // namespace
