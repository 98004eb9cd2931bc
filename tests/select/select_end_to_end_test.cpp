#include <gtest/gtest.h>

#include <numeric>

#include "select_world.h"
#include "solve_by_input.h"
#include "tests/support/press_ui.h"

namespace {

// A tap on an interface object, where it is drawn (canvas units; the canvas centre is 0, 0).
void tapUi(SelectWorld& w, const rt::Object& o) {
    support::pressUi(w, o);
}

// From the select screen into stage `stage`, solved by taps, and back through the win panel's
// stage-select button; returns when the select screen has had its first frame.
void playStageAndReturn(SelectWorld& w, int stage) {
    w.run(1.2);  // the select screen releases input
    rt::Object* button = w.stageButton(stage);
    ASSERT_NE(button, nullptr);
    w.tapObject(*button);
    w.run(1.6);
    ASSERT_EQ(w.runtime.activeScene(), "Puzzle");
    ASSERT_EQ(w.gc().stageNo, stage);
    for (int i = 0; i < 1000 && !w.gc().isCounting; ++i) w.frames(1);
    const std::vector<Action> actions = solvingActions(w, false);
    ASSERT_FALSE(actions.empty());
    for (const Action& a : actions) perform(w, a);
    w.run(2.5);  // the check, the shine and the win panel
    rt::Object* back = w.object("Canvas/WinUI/WinPanel/StageSelectButton");
    ASSERT_TRUE(back && back->activeInHierarchy());
    tapUi(w, *back);
    for (int i = 0; i < 200 && w.runtime.activeScene() != "Select"; ++i) w.frames(1);
    ASSERT_EQ(w.runtime.activeScene(), "Select");
    w.sceneStart = w.runtime.time().time;
}

TEST(SelectEndToEnd, AClearedStageMeltsOnTheWayBackAndTheLastOfAPageUnlocksTheNext) {
    SelectWorld w;
    std::vector<int> first13(13);
    std::iota(first13.begin(), first13.end(), 0);
    w.setCleared(0, first13, 345);  // stages 13 and 14 are left on page 0
    w.openSelect();

    playStageAndReturn(w, 13);
    EXPECT_EQ(w.settings->getInt("LASTCLEAR1", -1), 13) << "the clear waits for the screen";
    ASSERT_NE(w.stageButton(13), nullptr);
    w.runTo(2.3);
    EXPECT_EQ(w.stageButton(13), nullptr) << "melted";
    EXPECT_TRUE(progress::readIsClear(*w.settings, 0, 345)[13]);
    EXPECT_EQ(w.settings->getInt("LASTCLEAR1", 0), -1);
    w.runTo(2.8);
    EXPECT_FALSE(w.blocked());
    EXPECT_FLOAT_EQ(w.page(0)->object().get<rt::Image>()->effect.greyStone, 1);

    playStageAndReturn(w, 14);
    w.runTo(7);
    EXPECT_FLOAT_EQ(w.page(0)->object().get<rt::Image>()->effect.greyStone, 0) << "in colour";
    w.runTo(10.5);
    EXPECT_EQ(w.settings->getInt("UNLOCKEDPAGE1", 0), 1);
    EXPECT_EQ(w.page(1)->object().find("Lock(Clone)"), nullptr);
    EXPECT_EQ(w.scroller().hIndex, 1);
    EXPECT_FALSE(w.blocked());
    // Page 1 is playable now: its first stage opens the puzzle.
    playStageAndReturn(w, 15);
    w.runTo(2.3);
    EXPECT_TRUE(progress::readIsClear(*w.settings, 0, 345)[15]);
}

}  // namespace
