// The board in play is the controller's model; the scene's tiles only show it. After the
// player's moves, a hint and the checks, both tell the same story.
#include <gtest/gtest.h>

#include <string>

#include "fake_ads.h"
#include "puzzle/board.h"
#include "puzzle_world.h"
#include "solve_by_input.h"

namespace {

// Every tile stands, turned, where the board has it; the Part's list follows the places; the
// tints and halves show what the board finds.
void expectSceneShowsBoard(const PuzzleWorld& w) {
    const play::GameController& gc = w.gc();
    ASSERT_NE(gc.board(), nullptr);
    const puzzle::Board& board = *gc.board();
    const SceneBoard scene = readSceneBoard(w.runtime);
    const std::vector<int> cells = board.cellPositions();
    ASSERT_EQ(scene.tiles.size(), cells.size());
    for (size_t t = 0; t < scene.tiles.size(); ++t) {
        const rt::Object& object = *scene.tiles[t];
        const int home = cells[static_cast<size_t>(std::stoi(object.name()) - 1)];
        const int cell = scene.cellOf[t];
        const puzzle::Tile* onBoard = board.tileAt(cell);
        ASSERT_NE(onBoard, nullptr) << "tile " << object.name() << " stands on a gap";
        EXPECT_EQ(onBoard->home, home) << "tile " << object.name();
        EXPECT_EQ(onBoard->q, scene.turns[t]) << "tile " << object.name();

        const play::Tile& tile = *object.get<play::Tile>();
        EXPECT_EQ(tile.good, board.isGood(cell)) << "tile " << object.name();
        for (int s = 0; s < 4; ++s) {
            const play::Half& half = *tile.half(s);
            const int side = puzzle::sideOfSlot(s, onBoard->q);
            EXPECT_EQ(half.good, board.isMatched(cell, side)) << object.name() << " slot " << s;
            EXPECT_EQ(half.free, board.isFree(cell, side)) << object.name() << " slot " << s;
        }
    }
    EXPECT_EQ(scene.model().goodCount(), board.goodCount());
    EXPECT_EQ(gc.goodTiles, board.goodCount());
    int correct = 0;
    for (size_t i = 0; i < gc.Tiles.size(); ++i) {
        EXPECT_LT(rt::distance(gc.Tiles[i]->position(), gc.Positions[i]), 1e-3f) << i;
        const int t = static_cast<int>(
            std::find(scene.tiles.begin(), scene.tiles.end(), gc.Tiles[i]) - scene.tiles.begin());
        const bool shownCorrect =
            scene.cellOf[static_cast<size_t>(t)] ==
                cells[static_cast<size_t>(std::stoi(gc.Tiles[i]->name()) - 1)] &&
            scene.turns[static_cast<size_t>(t)] == 0;
        EXPECT_EQ(gc.isTileCorrect(static_cast<int>(i)), shownCorrect) << i;
        correct += shownCorrect;
    }
    EXPECT_EQ(gc.GetNumOfCorrectTiles(), correct);
}

TEST(BoardTruth, TheSceneShowsTheBoardAfterMovesAndAHint) {
    FakeAds ads;
    ads.rewardShown = true;
    PuzzleWorld w;
    w.useStageList("33111101111\n");  // a gap in the middle
    w.startPlay(1, 0);
    expectSceneShowsBoard(w);

    auto& tiles = w.gc().Tiles;
    w.tap(*tiles[0]);
    w.tap(*tiles[5]);
    w.tap(*tiles[5]);  // within one turn: the turns add up
    w.drag(tiles[1]->position(), tiles[6]->position());
    w.run(0.3);
    w.drag(tiles[6]->position(), tiles[2]->position());  // the tile just moved, moved again
    w.run(0.3);
    rt::Vec3 centre{};
    for (const rt::Vec3& p : w.gc().Positions) centre = centre + p * (1.0f / 8);
    w.drag(tiles[7]->position(), centre);  // onto the gap: it slides back
    w.run(1);
    expectSceneShowsBoard(w);

    w.gc().PushHintButton();
    w.run(1.04);
    w.gc().CloseRewardMovie();
    w.gc().GetReward();
    w.run(2);
    expectSceneShowsBoard(w);
}

TEST(BoardTruth, SolvingByThePointerIsWhatTheBoardCallsSolved) {
    for (int mode : {0, 1}) {
        PuzzleWorld w;
        w.useStageList("23101111\n");
        w.startPlay(mode, 0);
        const std::vector<Action> actions = solvingActions(w, mode == 1);
        ASSERT_FALSE(actions.empty());
        performAll(w, actions, 0, actions.size() - 1, 0.6);
        EXPECT_FALSE(w.gc().board()->isSolved());
        EXPECT_FALSE(w.gc().complete);
        perform(w, actions.back());
        EXPECT_TRUE(w.gc().board()->isSolved()) << "the move itself changes the board";
        w.run(0.6);
        EXPECT_TRUE(w.gc().complete) << "mode " << mode;
        expectSceneShowsBoard(w);
    }
}

}  // namespace
