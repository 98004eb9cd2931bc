/*
 * Checks what presses on the select screen lead to: a launch, a refusal, nothing at all, a page
 * turn or a try at leaving. Presses go through the simulated input, and time then moves with run()
 * by a span or with runTo() to a moment of the visit. Results are read from the settings and the
 * active scene. A key that is still absent shows that nothing was spent or started.
 */
#include <gtest/gtest.h>

#include "select_world.h"

namespace {

// The game's stage list, nothing pending: the screen is free to press from 0.7 s.
struct Ready : SelectWorld {
    // The stage list has to be in place before the screen opens, because the pages are made from
    // it. 1.2 s is well past the 0.7 s at which input is released.
    Ready() {
        useStages(345);
        openSelect();
        runTo(1.2);
    }
    rt::Button& buttonOf(int stage) { return *stageButton(stage)->get<rt::Button>(); }
};

TEST(SelectLaunch, APressedStageSpendsADiamondZoomsAndOpensThePuzzle) {
    Ready w;
    w.tapObject(*w.stageButton(4));
    // The fallback of -1 tells a missing key from a real count. The press itself saves 15 - 1 =
    // 14, before any time has run.
    EXPECT_EQ(w.settings->getInt("NUMOFHAVEDIAMOND", -1), 14);
    EXPECT_TRUE(w.blocked()) << "nothing else can be pressed on the way out";
    EXPECT_FALSE(w.sm().nextBtn->activeSelf());
    w.run(1.0);
    EXPECT_GT(w.stageButton(4)->localScale().x, 1.5f) << "the zoom towards the board";
    // 1.0 + 0.6 = 1.6 s after the press, just past the end of the white-out.
    w.run(0.6);  // the white-out ends 1.5 s after the press
    EXPECT_EQ(w.runtime.activeScene(), "Puzzle");
    EXPECT_EQ(w.settings->getInt("STAGENO", -1), 4);
    // Stage 4 lies on page 0, the page to come back to.
    EXPECT_EQ(w.settings->getInt("LASTPAGE1", -1), 0);
    EXPECT_TRUE(w.settings->hasKey("LASTDATETIME"));
}

TEST(SelectLaunch, WithoutADiamondThePressLeavesThePageAloneForHalfASecond) {
    SelectWorld w;
    w.useStages(345);
    w.settings->setInt("NUMOFHAVEDIAMOND", 0);
    w.openSelect();
    w.runTo(1.2);
    rt::Object& button = *w.stageButton(2);
    // The position here and the neighbour's alpha below are taken before the press. Comparing them
    // later shows that neither the zoom nor the fading of the other pages ever began.
    const rt::Vec3 at = button.position();
    const float neighbour = w.page(1)->object().get<rt::CanvasGroup>()->alpha;
    w.tapObject(button);
    EXPECT_FALSE(button.get<rt::Button>()->interactable);
    // 0.46 s is just inside the half second, and the next 0.1 s goes past it.
    w.run(0.46);
    EXPECT_FALSE(button.get<rt::Button>()->interactable);
    w.run(0.1);
    EXPECT_TRUE(button.get<rt::Button>()->interactable);
    // A launch would change the scene after 1.5 s, so two seconds are enough to rule one out.
    w.run(2);
    EXPECT_EQ(w.runtime.activeScene(), "Select");
    EXPECT_FALSE(w.settings->hasKey("STAGENO"));
    EXPECT_EQ(button.position(), at);
    EXPECT_FLOAT_EQ(button.localScale().x, 1);
    EXPECT_FLOAT_EQ(w.page(1)->object().get<rt::CanvasGroup>()->alpha, neighbour);
    EXPECT_EQ(w.settings->getInt("NUMOFHAVEDIAMOND", -1), 0);
}

TEST(SelectLaunch, ALockedPageTakesNoPressNorDiamond) {
    Ready w;
    w.tapObject(*w.sm().nextBtn);  // to page 1, still locked
    w.run(1.5);
    ASSERT_EQ(w.scroller().hIndex, 1);
    // Stage 16 belongs to page 1, since 16 / 15 = 1. It must be active, or the press would have
    // nothing to hit and the test would pass for the wrong reason.
    rt::Object& locked = *w.stageButton(16);
    ASSERT_TRUE(locked.activeInHierarchy());
    w.tapObject(locked);
    w.run(2);
    EXPECT_EQ(w.runtime.activeScene(), "Select");
    EXPECT_FALSE(w.settings->hasKey("STAGENO"));
    EXPECT_FALSE(w.settings->hasKey("NUMOFHAVEDIAMOND"));
    EXPECT_FALSE(w.blocked());
}

TEST(SelectLaunch, OnlyTheCurrentPagesButtonsTakePresses) {
    SelectWorld w;
    w.useStages(345);
    // With page 1 unlocked the lock cannot be what stops the press; only its not being the current
    // page can.
    w.settings->setInt("UNLOCKEDPAGE1", 1);
    w.openSelect();
    w.runTo(1.2);
    // Page 1's first button peeks in at the right edge, drawn at 30 %.
    const rt::Vec3 peek{290, 200, 0};
    const rt::UiRect::Rect r = w.stageButton(15)->uiRect()->worldRect();
    // Asserted so that a changed layout fails here, and does not pass quietly because the press
    // landed beside the button.
    ASSERT_TRUE(r.contains({peek.x, peek.y})) << "the press lands on stage 15's button";
    w.press(peek);
    w.release(peek);
    w.run(2);
    ASSERT_EQ(w.runtime.activeScene(), "Select");
    EXPECT_FALSE(w.settings->hasKey("STAGENO"));
    EXPECT_FALSE(w.settings->hasKey("NUMOFHAVEDIAMOND")) << "no diamond spent";

    // On its own page the same button launches its stage.
    w.tapObject(*w.sm().nextBtn);
    w.run(1.5);
    ASSERT_EQ(w.scroller().hIndex, 1);
    w.tapObject(*w.stageButton(15));
    w.run(1.6);
    EXPECT_EQ(w.runtime.activeScene(), "Puzzle");
    EXPECT_EQ(w.settings->getInt("STAGENO", -1), 15);
}

TEST(SelectLaunch, ArrowsPageThroughAndPulse) {
    Ready w;
    rt::Object& next = *w.sm().nextBtn;
    w.tapObject(next);
    EXPECT_EQ(w.soundCount("Sound/click"), 1);
    w.run(0.1);
    // The arrow rests at scale 0.5, not 1, so the pulse is measured against that.
    EXPECT_GT(next.localScale().x, 0.5f);
    w.run(1.5);
    EXPECT_FLOAT_EQ(next.localScale().x, 0.5f);
    EXPECT_EQ(w.scroller().hIndex, 1);
    // hIndex counts pages from 0 and the label from 1.
    EXPECT_EQ(w.labelText("Canvas/pageText"), "2");
    EXPECT_TRUE(w.sm().prevBtn->activeSelf());
    w.tapObject(*w.sm().prevBtn);
    w.run(1.5);
    EXPECT_EQ(w.scroller().hIndex, 0);
    EXPECT_FALSE(w.sm().prevBtn->activeSelf());
}

TEST(SelectLaunch, TheBackButtonSavesTheClockAndStaysWithoutATitleScreen) {
    Ready w;
    w.tapObject(*w.sm().titleButton);
    // The time is saved with the press, before the fade and before it is known whether a title
    // scene can be opened.
    EXPECT_TRUE(w.settings->hasKey("LASTDATETIME"));
    w.run(1.2);
    EXPECT_EQ(w.runtime.activeScene(), "Select");
    EXPECT_FALSE(w.blocked()) << "without a title scene the screen stays usable";
    // The white cover must be gone as well, or a screen that takes input again would still be
    // hidden.
    EXPECT_FALSE(w.sm().whiteFade->activeSelf());
}

}  // namespace
