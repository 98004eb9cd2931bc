// The board check after releases, the feedback of good tiles and matched halves, and the win
// timeline that follows a solved board.
#include <gtest/gtest.h>

#include <algorithm>

#include "fake_ads.h"
#include "puzzle_world.h"
#include "solve_by_input.h"

namespace {

int copiesNamed(const PuzzleWorld& w, const std::string& name) {
    int n = 0;
    w.runtime.forEach([&](rt::Object& o) { n += o.name() == name; });
    return n;
}

TEST(BoardCheck, TwoReleasesWithinHalfASecondDeclareTheSolveOnce) {
    PuzzleWorld w;
    w.useStageList("33111111111\n");
    w.startPlay(0, 0);
    const std::vector<Action> actions = solvingActions(w, false);
    ASSERT_FALSE(actions.empty());
    performAll(w, actions, 0, actions.size() - 1, 0.6);
    ASSERT_FALSE(w.gc().complete);

    // A press that moves too far to be a tap, released, and right after it the solving tap:
    // two checks are pending and both see the solved board.
    rt::Object& other = *w.gc().Tiles[0];
    w.drag(other.position(), other.position() + rt::Vec3{0.5f, 0, 0}, 1);
    perform(w, actions.back());
    w.run(0.55);
    EXPECT_TRUE(w.gc().complete);
    w.run(2);
    EXPECT_EQ(w.soundCount("Sound/shine"), 1);
    EXPECT_EQ(w.soundCount("Sound/win"), 1);
    EXPECT_EQ(w.settings->getInt("LASTCLEAR1", -1), 0);
}

TEST(BoardCheck, ACheckWhoseDelayEndsDuringADragIsDroppedAndTheNextReleaseChecks) {
    PuzzleWorld w;
    w.useStageList("23111111\n");
    w.startPlay(1, 0);
    const std::vector<Action> actions = solvingActions(w, true);
    ASSERT_FALSE(actions.empty());
    performAll(w, actions, 0, actions.size() - 1, 0.6);
    ASSERT_FALSE(w.gc().complete);
    perform(w, actions.back());  // solved; its check is due in 0.5 s

    rt::Object& held = *w.gc().Tiles[0];
    const rt::Vec3 home = held.position();
    w.press(home);
    w.moveTo({home.x + 1, home.y + 4, 0});
    w.run(0.6);
    EXPECT_FALSE(w.gc().complete) << "the check fell in the drag";
    w.release({home.x + 1, home.y + 4, 0});  // nothing there: it slides back, unturned
    w.run(0.44);
    EXPECT_FALSE(w.gc().complete);
    w.run(0.2);
    EXPECT_TRUE(w.gc().complete);
}

TEST(BoardCheck, TilesThatBecomeGoodSoundShineAndPulseTheirNewMatches) {
    PuzzleWorld w;
    w.useStageList("1211\n");  // two tiles, one shared edge
    w.startPlay(0, 0);
    const std::vector<Action> actions = solvingActions(w, false);
    ASSERT_FALSE(actions.empty());
    performAll(w, actions, 0, actions.size() - 1, 0.6);
    w.backend.clearSounds();
    perform(w, actions.back());
    w.run(0.52);  // the check has run

    EXPECT_EQ(w.soundCount("Sound/good"), 2);
    EXPECT_EQ(w.soundCount("Sound/much"), 2) << "the two halves of the shared edge";
    for (const auto& s : w.backend.sounds()) {
        if (s.clip == "Sound/much") {
            EXPECT_FLOAT_EQ(s.volume, 0.2f);
        }
    }
    std::vector<std::weak_ptr<rt::Object>> shines;
    w.runtime.forEach([&](rt::Object& o) {
        if (o.name() == "shine(Clone)") shines.push_back(o.weak());
    });
    EXPECT_EQ(shines.size(), 2u);
    EXPECT_GE(copiesNamed(w, "sparkPrefab(Clone)"), 1);
    for (rt::Object* t : w.gc().Tiles) {
        const play::Tile& tile = PuzzleWorld::tileOf(t);
        EXPECT_TRUE(tile.good);
        EXPECT_TRUE(t->get<rt::Sprite>()->effect.shine);
        EXPECT_EQ(t->get<rt::Sprite>()->color, tile.tileCol);
    }
    // Free halves stay half transparent until the completion shine.
    const rt::Object& top = *w.tileNamed("1");
    int faint = 0;
    for (size_t s = 0; s < 4; ++s) faint += top.child(s)->child(0)->get<rt::Sprite>()->color.a < 1;
    EXPECT_EQ(faint, 3);

    w.run(0.6);
    for (const auto& shine : shines) EXPECT_TRUE(shine.expired()) << "a shine lasts 0.5 s";
    w.run(0.2);
    EXPECT_FALSE(top.get<rt::Sprite>()->effect.shine) << "the shine effect lasts 0.7 s";
    w.run(1.0);  // the completion shine has run
    for (size_t s = 0; s < 4; ++s)
        EXPECT_EQ(top.child(s)->child(0)->get<rt::Sprite>()->color.a, 1.0f);
}

TEST(WinTimeline, ShineAfterHalfASecondPanelAfterOneAndAHalfWithTheClocksText) {
    for (int mode : {0, 1, 2}) {
        FakeAds ads;
        PuzzleWorld w;
        w.useStageList("33111111111\n");
        w.startPlay(mode, 0);
        w.run(1.37);
        w.backend.clearSounds();
        w.gc().LevelComplete();
        const std::string clock = w.labelText("Canvas/timeTextObj");
        EXPECT_EQ(w.labelText("Canvas/WinUI/WinPanel/timeTextObj2"), clock);
        w.run(0.48);
        EXPECT_EQ(w.soundCount("Sound/shine"), 0);
        w.run(0.04);
        EXPECT_EQ(w.soundCount("Sound/shine"), 1);
        w.run(0.94);
        EXPECT_FALSE(w.object("Canvas/WinUI")->activeSelf());
        EXPECT_TRUE(ads.calls.empty());
        w.run(0.04);
        ASSERT_TRUE(w.object("Canvas/WinUI")->activeSelf());
        EXPECT_TRUE(w.object("Canvas/WinEffects")->activeSelf());
        EXPECT_EQ(w.soundCount("Sound/win"), 1);
        EXPECT_EQ(ads.calls, (std::vector<std::string>{"Hide_Banner", "Show_Rect"}));
        EXPECT_EQ(w.labelText("Canvas/timeTextObj"), clock) << "the clock stopped";
        for (const char* hidden : {"Canvas/timeTitleObj", "Canvas/timeTextObj",
                                   "Canvas/StageButton", "Canvas/HintButton"})
            EXPECT_FALSE(w.object(hidden)->activeSelf()) << hidden;
        EXPECT_EQ(w.object("Canvas/WinUI/WinPanel/NextStageButton")->activeSelf(), mode == 2);
        EXPECT_EQ(w.object("Canvas/WinUI/WinPanel/StageSelectButton")->activeSelf(), mode != 2);
        const auto& words = w.gc().winWords;
        EXPECT_NE(
            std::find(words.begin(), words.end(), w.labelText("Canvas/WinUI/WinPanel/winText")),
            words.end());
        w.run(1.0);
        EXPECT_NEAR(w.object("Canvas/WinUI")->get<rt::Image>()->color.a, 0.8f, 1e-3);
    }
}

// Matched edges of the tile standing on `cell`.
int matchedEdges(const puzzle::Board& board, int cell) {
    int n = 0;
    for (int side = 0; side < 4; ++side) n += board.isMatched(cell, side);
    return n;
}

TEST(BoardCheck, AMatchTurnedAwayAndBackPulsesAgainOutsideSlidesOnly) {
    // In turn-only play the turn ends the contact of the halves; in exchange play the tap also
    // slides the tile back, and contacts that end during a slide keep their match.
    for (int mode : {0, 1}) {
        PuzzleWorld w;
        w.useStageList("13111\n");
        w.startPlay(mode, 0);
        const std::vector<Action> actions = solvingActions(w, mode == 1);
        ASSERT_FALSE(actions.empty());
        performAll(w, actions, 0, actions.size() - 1, 0.6);
        const SceneBoard board = readSceneBoard(w.runtime);
        const puzzle::Board model = board.model();
        ASSERT_FALSE(model.isSolved());
        size_t tapped = 0;
        while (tapped < board.tiles.size() && matchedEdges(model, board.cellOf[tapped]) == 0)
            ++tapped;
        ASSERT_LT(tapped, board.tiles.size()) << "some edge is matched";
        const int edges = matchedEdges(model, board.cellOf[tapped]);

        w.backend.clearSounds();
        for (int i = 0; i < 4; ++i) w.tap(*board.tiles[tapped]);  // all the way round
        w.run(0.7);
        EXPECT_EQ(w.soundCount("Sound/much"), mode == 0 ? 2 * edges : 0) << "mode " << mode;
        EXPECT_FALSE(w.gc().complete);
    }
}

}  // namespace
