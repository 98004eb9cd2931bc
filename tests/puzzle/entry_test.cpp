// Entering the scene: mode and stage from the store, texts by language, and bad stage data.
#include <gtest/gtest.h>

#include <algorithm>

#include "puzzle_world.h"

namespace {

// Four stages, each ended by a line feed. Splitting at the feeds leaves an empty fifth entry, so
// index 4 is still in the list and index 5 is the first one outside it. The first two digits are
// the board's size and the rest are its cells: 23111110 is 2 by 3 with five tiles and one gap.
const char* kList = "23111110\n33111111111\n221111\n1211\n";

TEST(Entry, ModeAndStageComeFromTheStore) {
    struct Case {
        bool stored;
        int mode, stage;
        int playedMode;
        bool movable;
        const char* lastClear;
        int playedStage;
    };
    const Case cases[] = {
        {false, 0, 0, 0, false, "LASTCLEAR1", 0},  // nothing stored: turning mode, stage 0
        {true, 0, 2, 0, false, "LASTCLEAR1", 2},
        {true, 1, 1, 1, true, "LASTCLEAR2", 1},
        // A stored mode that names none (a damaged store) is the turning mode throughout.
        {true, 7, 3, 0, false, "LASTCLEAR1", 3},
        {true, 2147483647, 3, 0, false, "LASTCLEAR1", 3},
        {true, -2, 1, 0, false, "LASTCLEAR1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        PuzzleWorld w;
        w.useStageList(kList);
        if (c.stored) {
            w.load(c.mode, c.stage);
        } else {
            // The scene is loaded directly, with no mode or stage given, so the values checked
            // below are the game's own defaults.
            w.runtime.loadScene("Puzzle");
            w.frames(1);
        }
        const play::GameController& gc = w.gc();
        EXPECT_EQ(gc.gameMode, c.playedMode);
        EXPECT_EQ(gc.isMovable, c.movable);
        EXPECT_EQ(gc.LASTCLEAR, c.lastClear);
        EXPECT_EQ(gc.stageNo, c.playedStage);
        // The stage number is a zero-based index into the split list: stage 2 must play 221111.
        EXPECT_EQ(gc.stageData, gc.stageDataText[static_cast<size_t>(c.playedStage)]);
        EXPECT_EQ(gc.numOfStages, 5) << "the final line feed counts as a stage";
        EXPECT_TRUE(w.object("Canvas/StageButton/stagetButton")->activeSelf());
        EXPECT_FALSE(w.object("Canvas/StageButton/titleButton")->activeSelf());
        EXPECT_TRUE(gc.pause) << "until play starts";
    }
}

TEST(Entry, CaptionAndPraiseWordsFollowTheDeviceLanguage) {
    for (rt::Language lang : {rt::Language::Japanese, rt::Language::English}) {
        PuzzleWorld w;
        // The language is set before the scene loads, because the texts are checked right after
        // loading.
        w.runtime.setLanguage(lang);
        w.useStageList(kList);
        w.load(1, 0);
        const bool ja = lang == rt::Language::Japanese;
        EXPECT_EQ(w.labelText("Canvas/HintButton/hintText"),
                  ja ? "AD：動画を\n　　　　見てヒント" : "AD:Watch videos\n　　　　　for hints");
        EXPECT_EQ(w.gc().winWords, ja ? w.gc().winWordsJP : w.gc().winWordsEN);
        EXPECT_EQ(w.gc().WinEffects->find("winRibbonText")->get<rt::Label>()->text,
                  ja ? "ステージクリア！" : "STAGE CLEAR!")
            << "the win ribbon has its words";
    }
}

TEST(Entry, TheHintButtonsIconAndCaptionSitSideBySideInTheTopBar) {
    PuzzleWorld w;
    w.useStageList(kList);
    w.load(1, 0);
    auto rect = [&](const char* path) { return w.object(path)->uiRect()->worldRect(); };
    // Two rectangles are apart when one ends at or before the start of the other on at least one
    // axis. Touching edges count as apart: x 0 with width 10 is apart from x 10.
    auto apart = [](rt::UiRect::Rect a, rt::UiRect::Rect b) {
        return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
    };
    // Shared edges are allowed here, so a part may fill its button right to the border.
    auto inside = [](rt::UiRect::Rect in, rt::UiRect::Rect out) {
        return in.x >= out.x && in.x + in.w <= out.x + out.w && in.y >= out.y &&
               in.y + in.h <= out.y + out.h;
    };
    const auto button = rect("Canvas/HintButton");
    const auto icon = rect("Canvas/HintButton/HintButtonIcon");
    const auto caption = rect("Canvas/HintButton/hintText");
    EXPECT_TRUE(apart(icon, caption)) << "the icon covers the caption";
    EXPECT_LT(icon.x, caption.x) << "icon first";
    EXPECT_TRUE(inside(icon, button));
    EXPECT_TRUE(inside(caption, button));
    // In a 648 x 1150 window (the canvas at 648 / 640) the letters are at least 18 px high.
    const float scale = std::min(648.0f / 640, 1150.0f / 1136);
    // 648 / 640 is 1.0125 and 1150 / 1136 is about 1.0123, so the height ratio is the smaller and
    // is used. A font size of 18 gives about 18.2 and passes; 17 gives about 17.2 and fails.
    EXPECT_GE(w.object("Canvas/HintButton/hintText")->get<rt::Label>()->fontSize * scale, 18);
    // Nothing in the top bar overlaps, and all of it stays on the screen.
    const auto clock = rect("Canvas/timeTextObj");
    EXPECT_TRUE(apart(button, clock));
    EXPECT_TRUE(apart(rect("Canvas/StageButton"), clock));
    // With a canvas 640 wide and x measured from its middle, 320 is the right edge of the screen.
    EXPECT_LE(button.x + button.w, 320);
}

TEST(Entry, MalformedStagesAndStagesOutsideTheListPlayTheDefaultBoard) {
    struct Case {
        const char* list;
        int stage;
    };
    // The first three lists are malformed: a letter among the flags, one flag where 2 by 3 needs
    // six, and an empty line. The other three ask a good list for an index past its end or below
    // zero.
    for (const Case c : {Case{"2311x110\n", 0}, Case{"231\n", 0}, Case{"\n", 0}, Case{kList, 5},
                         Case{kList, 99}, Case{kList, -7}}) {
        PuzzleWorld w;
        w.useStageList(c.list);
        w.load(1, c.stage);
        EXPECT_EQ(w.gc().stageData, "5711111111111010111111101011111110101") << c.list << c.stage;
        // The default board is 5 by 7, so it has 35 flags; six of them are 0, which leaves 29
        // tiles.
        EXPECT_EQ(w.tiles().size(), 29u);
    }
}

TEST(Entry, ACarriageReturnAfterTheFlagsBuildsTheSameBoard) {
    PuzzleWorld plain, crlf;
    plain.useStageList("23111110\n");
    crlf.useStageList("23111110\r\n");
    plain.load(1, 0);
    crlf.load(1, 0);
    EXPECT_EQ(plain.gc().Positions, crlf.gc().Positions);
    // The fixed count matters: if both lists had fallen back to the default board, the comparison
    // above would still pass, but with 29 tiles instead of 5.
    EXPECT_EQ(plain.tiles().size(), 5u);
}

TEST(Entry, RandomModeDrawsTheKindAndTheStageForEveryBoard) {
    constexpr int kBoards = 300;
    int movable = 0;
    int listed = 0;
    for (int seed = 1; seed <= kBoards; ++seed) {
        // The seeds run from 1 to 300 rather than being drawn, which keeps the shares measured
        // below repeatable.
        PuzzleWorld w(static_cast<uint64_t>(seed));
        w.load(2, 0);
        const play::GameController& gc = w.gc();
        ASSERT_EQ(gc.LASTCLEAR, "LASTCLEAR3");
        ASSERT_GE(gc.stageNo, 0);
        ASSERT_LT(gc.stageNo, gc.numOfStages);
        movable += gc.isMovable;
        // A board counts as listed when its data equals the entry at its stage number; the others
        // have a shape of their own, yet their stage number must still be a valid index.
        listed += gc.stageData == gc.stageDataText[static_cast<size_t>(gc.stageNo)];
        ASSERT_FALSE(w.object("Canvas/StageButton/stagetButton")->activeSelf());
        ASSERT_TRUE(w.object("Canvas/StageButton/titleButton")->activeSelf());
        const rt::Object& parts = *w.object("TilePartsContainer");
        int pins = 0;
        for (const rt::Object* c : parts.children()) pins += c->name() == "centerPin(Clone)";
        ASSERT_EQ(pins, gc.isMovable ? 0 : static_cast<int>(gc.Tiles.size()));
        ASSERT_GE(gc.Tiles.size(), 2u) << "a random shape has two cells or more";
    }
    // With 300 boards the standard deviation of a share is about 0.029 at 0.5 and 0.026 at 0.3, so
    // both tolerances allow roughly three of them. Here 124 to 176 movable boards are well within
    // the range.
    EXPECT_NEAR(movable / double(kBoards), 0.5, 0.09);
    EXPECT_NEAR(listed / double(kBoards), 0.3, 0.08);
}

}  // namespace
