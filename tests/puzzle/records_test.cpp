// Best times per stage and mode, and taps against par, on the win panel.
#include <gtest/gtest.h>

#include "progress/play_options.h"
#include "puzzle/board.h"
#include "solve_by_input.h"

namespace {

// Starts each test at the moment play begins, with the clock at 0, on a list of two 3x3 stages
// whose second has a gap in the centre. The list has to be in place before the scene loads.
struct Clearing : PuzzleWorld {
    explicit Clearing(int mode, int stage = 0, uint64_t seed = 7) : PuzzleWorld(seed) {
        useStageList("33111111111\n33111101111\n");
        runUntilPlay(mode, stage);
    }
    // Solves the board by pointer and waits for the win panel.
    void solve(bool movable) {
        // The plan is worked out from the board as it stands, so this runs once per shuffled
        // board. The default pause of 0.3 s after each action lets a slide finish before the next
        // action reads tile positions.
        const std::vector<Action> plan = solvingActions(*this, movable);
        performAll(*this, plan, 0, plan.size());
        run(2.5);
        ASSERT_TRUE(gc().complete);
    }
    bool shown(const std::string& path) const { return object(path)->activeInHierarchy(); }
};

constexpr const char* kBest = "Canvas/WinUI/WinPanel/bestText";
constexpr const char* kNewBest = "Canvas/WinUI/WinPanel/newBestMark";
constexpr const char* kTaps = "Canvas/WinUI/WinPanel/tapsText";

TEST(Records, AFirstClearSetsTheBestOfItsStageAndModeWithoutANewBestMark) {
    Clearing w(1, 1);
    w.solve(true);
    const std::string clock = w.labelText("Canvas/WinUI/WinPanel/timeTextObj2");
    EXPECT_EQ(w.labelText(kBest), "Best " + clock);
    EXPECT_TRUE(w.shown(kBest));
    EXPECT_FALSE(w.shown(kNewBest));
    EXPECT_FALSE(w.shown(kTaps)) << "an exchange board has no par";
    // The stored number formats to the same text as the panel's clock. The next two lookups each
    // differ in one argument, so a record filed under the wrong stage or mode would show up there.
    EXPECT_EQ(progress::clockText(*progress::bestTime(*w.settings, 1, 1)), clock);
    EXPECT_EQ(progress::bestTime(*w.settings, 0, 1), std::nullopt);
    EXPECT_EQ(progress::bestTime(*w.settings, 1, 0), std::nullopt);
}

TEST(Records, OnlyABetterTimeReplacesTheBestAndIsMarked) {
    {
        Clearing w(0);
        // One tap alone spans two frames of 0.02 s, so even the quickest solve is slower than
        // this.
        w.settings->setInt(progress::bestTimeKey(0, 0), 1);  // 000.01: not to be beaten
        w.solve(false);
        EXPECT_EQ(w.labelText(kBest), "Best 000.01");
        EXPECT_FALSE(w.shown(kNewBest));
    }
    Clearing w(0);
    w.settings->setInt(progress::bestTimeKey(0, 0), 99999);
    w.solve(false);
    EXPECT_TRUE(w.shown(kNewBest));
    EXPECT_EQ(w.labelText(kNewBest), "New best!");
    EXPECT_EQ(w.labelText(kBest), "Best " + w.labelText("Canvas/WinUI/WinPanel/timeTextObj2"));
    EXPECT_LT(*progress::bestTime(*w.settings, 0, 0), 99999);
}

TEST(Records, AStoredModeThatNamesNoneKeepsItsClearAsTheTurningModes) {
    // One value just past the known modes and the largest int. solve(false) plans taps only, so
    // the board is solved only if it plays as a turning board.
    for (const int stored : {7, 2147483647}) {
        SCOPED_TRACE(stored);
        Clearing w(stored, 1);
        w.solve(false);
        EXPECT_EQ(w.settings->getInt("LASTCLEAR1", -5), 1);
        std::vector<std::string> times;
        // Gathers the whole family of keys, so a second record filed under the raw mode number
        // would fail the comparison too.
        for (const auto& e : w.settings->entries())
            if (e.key.starts_with("BESTTIME")) times.push_back(e.key);
        EXPECT_EQ(times, std::vector<std::string>{"BESTTIME1_1"});
    }
}

TEST(Records, ATurningBoardShowsItsTapsAgainstThePar) {
    Clearing w(0);
    const int par = w.gc().par.value_or(-1);
    ASSERT_GE(par, 1) << "a shuffled board is not solved";
    // Recounted from the scene before the first tap, since each tap changes how far the board is
    // from solved.
    EXPECT_EQ(puzzle::fewestTaps(readSceneBoard(w.runtime).model()), par);
    w.solve(false);
    // The plan heads for one solution, which need not be the nearest, so it may take more taps
    // than par.
    EXPECT_GE(w.gc().taps, par);
    EXPECT_TRUE(w.shown(kTaps));
    EXPECT_EQ(w.labelText(kTaps),
              "Taps " + std::to_string(w.gc().taps) + " / par " + std::to_string(par));
}

TEST(Records, SwitchedOffThePanelShowsOnlyTheTimeAndNothingIsKept) {
    PuzzleWorld w;
    w.useStageList("33111111111\n");
    // Set before the scene loads; Clearing would already have started play in its constructor,
    // hence the plain world here.
    progress::setOption(*w.settings, progress::PlayOption::BestTimes, false);
    w.runUntilPlay(0, 0);
    const std::vector<Action> plan = solvingActions(w, false);
    performAll(w, plan, 0, plan.size());
    w.run(2.5);
    ASSERT_TRUE(w.gc().complete);
    EXPECT_FALSE(w.object(kBest)->activeInHierarchy());
    EXPECT_FALSE(w.object(kTaps)->activeInHierarchy());
    EXPECT_FALSE(w.settings->hasKey(progress::bestTimeKey(0, 0)));
}

}  // namespace
