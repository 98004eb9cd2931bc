// Hints: the overlay, the rewarded video's outcomes and the tile put back and locked.
#include <gtest/gtest.h>

#include "fake_ads.h"
#include "puzzle_world.h"
#include "solve_by_input.h"

namespace {

// Play on a list with a single stage, by default 3 by 3 with nine tiles. The sounds made up to the
// start of play are cleared, so the tests count just those that follow.
struct Hinting : PuzzleWorld {
    explicit Hinting(int mode, const char* stage = "33111111111") {
        useStageList(std::string(stage) + "\n");
        startPlay(mode, 0);
        backend.clearSounds();
    }
    // Counts the lock markers lying among the tile parts; a hint that locks a tile adds one.
    int markers() const {
        int n = 0;
        for (const rt::Object* c : object("TilePartsContainer")->children())
            n += c->name() == "fixSpark(Clone)";
        return n;
    }
    // Turns every tile but `except` upright with quick taps (all before the first check).
    void uprightByTaps(const rt::Object* except) {
        // Counts from the tile's present quarter turns up to four: a tile at 1 gets three taps, a
        // tile at 3 gets one, and an upright tile at 0 gets none because of the i > 0 test.
        for (rt::Object* t : gc().Tiles)
            for (int i = PuzzleWorld::tileOf(t).quarterTurns(); t != except && i > 0 && i < 4; ++i)
                tap(*t);
        run(1);
    }
    bool overlayShown() const { return object("Canvas/noizObj")->activeSelf(); }
    rt::Button& hintButton() const { return *object("Canvas/HintButton")->get<rt::Button>(); }
};

TEST(Hints, WithEveryTileCorrectTheButtonDoesNothing) {
    // The board 1211 has two tiles, and in turning mode they are correct once they are upright.
    Hinting w(0, "1211");
    w.uprightByTaps(nullptr);
    ASSERT_EQ(w.gc().GetNumOfCorrectTiles(), 2);
    w.backend.clearSounds();
    w.gc().PushHintButton();
    EXPECT_TRUE(w.sounds().empty());
    EXPECT_FALSE(w.overlayShown());
}

TEST(Hints, WithoutAnAdsControllerTheOverlayClosesAndNoHintIsGiven) {
    Hinting w(1);
    w.gc().PushHintButton();
    ASSERT_EQ(w.backend.sounds().size(), 2u);
    EXPECT_EQ(w.backend.sounds()[0].clip, "Sound/push");
    EXPECT_EQ(w.backend.sounds()[1].clip, "Sound/noiz");
    EXPECT_FLOAT_EQ(w.backend.sounds()[1].volume, 0.7f);
    EXPECT_FALSE(w.hintButton().interactable);
    EXPECT_TRUE(w.overlayShown());
    // The overlay takes about a second to fade in, and 1.04 seconds reach just past it, to the
    // point where a video would open. With no controller, play is not paused and the overlay fades
    // out again.
    w.run(1.04);
    EXPECT_FALSE(w.gc().pause);
    w.run(0.6);
    EXPECT_FALSE(w.overlayShown());
    EXPECT_EQ(w.markers(), 0);
    EXPECT_EQ(w.soundCount("Sound/magic"), 0);
    w.run(1);
    EXPECT_FALSE(w.hintButton().interactable) << "never re-enabled without a controller";
}

TEST(Hints, AVideoClosedBeforeTheRewardGivesNoHint) {
    // The fake is declared before the world, so it is the current controller when the scene is
    // built and is still there when the world is destroyed.
    FakeAds ads;
    ads.rewardShown = true;
    Hinting w(1);
    w.gc().PushHintButton();
    w.run(1.04);
    EXPECT_EQ(ads.calls, std::vector<std::string>{"PlayRewardVideo"});
    EXPECT_TRUE(w.gc().pause) << "tiles ignore the pointer during the video";
    // The close is reported without GetReward, so play resumes but no tile may be righted or
    // locked.
    w.gc().CloseRewardMovie();
    EXPECT_FALSE(w.gc().pause);
    w.run(0.6);
    EXPECT_FALSE(w.overlayShown());
    EXPECT_EQ(w.markers(), 0);
    EXPECT_EQ(w.soundCount("Sound/magic"), 0);
}

TEST(Hints, AWatchedVideoExchangesATileToItsHomeTurnsItUprightAndLocksIt) {
    FakeAds ads;
    ads.rewardShown = true;
    Hinting w(1);
    // This is a copy of the tile order. The hint exchanges entries in the controller's own list,
    // and the checks below need the order from before.
    const auto before = w.gc().Tiles;
    std::vector<int> turnsBefore;
    for (rt::Object* t : before) turnsBefore.push_back(PuzzleWorld::tileOf(t).quarterTurns());
    const int correctBefore = w.gc().GetNumOfCorrectTiles();

    w.gc().PushHintButton();
    w.run(1.04);
    // The close comes first and the reward second. The hint then waits for the overlay to fade out
    // before it touches a tile.
    w.gc().CloseRewardMovie();
    w.gc().GetReward();
    w.run(0.56);  // the overlay has faded out: the hint starts
    EXPECT_EQ(w.soundCount("Sound/magic"), 1);
    EXPECT_TRUE(w.gc().isCounting) << "a hint does not stop the clock";
    w.run(0.6);
    ASSERT_EQ(w.markers(), 1);
    EXPECT_EQ(w.soundCount("Sound/tileLock"), 1);
    EXPECT_GT(w.gc().GetNumOfCorrectTiles(), correctBefore);

    const rt::Object* marker = nullptr;
    for (const rt::Object* c : w.object("TilePartsContainer")->children())
        if (c->name() == "fixSpark(Clone)") marker = c;
    size_t idx = 0;
    // Finds the locked tile by its place: the marker's x and y must match within 0.0001. The depth
    // is left out of the comparison, because the marker lies at its own z of -2.
    while (idx < w.gc().Tiles.size() &&
           (std::abs(w.gc().Tiles[idx]->position().x - marker->position().x) > 1e-4f ||
            std::abs(w.gc().Tiles[idx]->position().y - marker->position().y) > 1e-4f))
        ++idx;
    ASSERT_LT(idx, w.gc().Tiles.size());
    EXPECT_EQ(marker->position().z, -2);
    EXPECT_TRUE(w.gc().isTileCorrect(static_cast<int>(idx)));
    EXPECT_EQ(PuzzleWorld::drawnTurns(*w.gc().Tiles[idx]), 0);

    // The tile that stood on the chosen tile's home now stands where the chosen one stood,
    // turned as it was.
    rt::Object* chosen = w.gc().Tiles[idx];
    // The index the chosen tile had before the hint. If it was 5 and its home is 2, entry 2 must
    // now hold the chosen tile and entry 5 the tile that was at 2. If both are equal, the tile was
    // already at home and no exchange took place.
    const size_t from = std::find(before.begin(), before.end(), chosen) - before.begin();
    if (from != idx) {
        EXPECT_EQ(w.gc().Tiles[from], before[idx]);
        EXPECT_EQ(PuzzleWorld::tileOf(before[idx]).quarterTurns(), turnsBefore[idx]);
        EXPECT_EQ(w.soundCount("Sound/move"), 1);
    }

    // The locked tile ignores presses: they reach the marker.
    const int turns = PuzzleWorld::tileOf(chosen).quarterTurns();
    w.tap(*chosen);
    EXPECT_EQ(PuzzleWorld::tileOf(chosen).quarterTurns(), turns);
}

TEST(Hints, InTurnOnlyPlayAHintOnlyTurnsTheChosenTile) {
    FakeAds ads;
    ads.rewardShown = true;
    Hinting w(0);
    std::vector<rt::Vec3> places;
    for (rt::Object* t : w.gc().Tiles) places.push_back(t->position());
    w.gc().PushHintButton();
    w.run(1.04);
    w.gc().CloseRewardMovie();
    w.gc().GetReward();
    w.run(1.2);
    EXPECT_EQ(w.markers(), 1);
    EXPECT_EQ(w.soundCount("Sound/move"), 0);
    // Tiles are compared index by index with their places from before, so even an exchange of two
    // tiles would be noticed.
    for (size_t i = 0; i < places.size(); ++i) EXPECT_EQ(w.gc().Tiles[i]->position(), places[i]);
}

TEST(Hints, AHintThatCompletesTheBoardLeadsToTheSolvedState) {
    FakeAds ads;
    ads.rewardShown = true;
    Hinting w(0, "1211");
    // Turn all but one tile upright by taps; the hint rights the last one.
    rt::Object* left = nullptr;
    for (rt::Object* t : w.gc().Tiles)
        if (PuzzleWorld::tileOf(t).quarterTurns() != 0) left = t;
    // left is the last tile in the list that is not upright. Without one the hint would have
    // nothing to do, so the test stops here.
    ASSERT_NE(left, nullptr);
    w.uprightByTaps(left);
    ASSERT_FALSE(w.gc().complete);
    w.gc().PushHintButton();
    w.run(1.04);
    w.gc().CloseRewardMovie();
    w.gc().GetReward();
    // These 0.56 seconds end the fade and start the hint, but the tile has not settled yet. The
    // board counts as complete after the further 0.6 seconds.
    w.run(0.56);
    EXPECT_FALSE(w.gc().complete);
    w.run(0.6);
    EXPECT_TRUE(w.gc().complete);
    EXPECT_EQ(w.settings->getInt("LASTCLEAR1", -1), 0);
}

TEST(Hints, TilesTakeTapsWhileTheOverlayFadesInAndOutButNotDuringTheVideo) {
    FakeAds ads;
    ads.rewardReady = true;
    ads.rewardShown = true;
    Hinting w(1);
    // The hint button stays disabled until a video is ready, so one frame has to pass for it to be
    // enabled before the click below.
    w.frames(1);
    rt::Object* tile = w.gc().Tiles[0];
    // Returns how many quarter turns one tap added, with the wrap from 3 to 0 taken into account:
    // (0 - 3 + 4) % 4 is 1. It also lets 0.2 seconds pass, which count towards the fade times
    // below.
    auto turnsAfterTap = [&] {
        const int before = PuzzleWorld::tileOf(tile).quarterTurns();
        w.tap(*tile);
        w.run(0.2);
        return (PuzzleWorld::tileOf(tile).quarterTurns() - before + 4) % 4;
    };
    w.click("Canvas/HintButton");
    ASSERT_TRUE(w.overlayShown());
    w.run(0.2);
    EXPECT_EQ(turnsAfterTap(), 1) << "fading in: the overlay lets the tap through";
    // With the 0.2 seconds before the tap and the 0.2 inside the helper, about 1.1 seconds have
    // gone by since the click, so the fade-in is over.
    w.run(0.7);
    ASSERT_TRUE(w.gc().pause) << "the video is open";
    EXPECT_EQ(turnsAfterTap(), 0) << "no tile turns during the video";
    w.gc().CloseRewardMovie();  // the video's close
    w.run(0.1);
    ASSERT_TRUE(w.overlayShown());
    EXPECT_EQ(turnsAfterTap(), 1) << "fading out: the tap goes through";
}

TEST(Hints, TheButtonIsEnabledAgainWhenAVideoIsReady) {
    FakeAds ads;
    Hinting w(1);
    // The fake starts with no video ready, so the button is disabled until rewardReady changes and
    // a frame passes.
    EXPECT_FALSE(w.hintButton().interactable);
    ads.rewardReady = true;
    w.frames(1);
    EXPECT_TRUE(w.hintButton().interactable);
}

}  // namespace
