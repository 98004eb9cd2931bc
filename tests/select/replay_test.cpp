/*
 * Checks what the select screen plays back when it opens with a clear pending or an unlock
 * unfinished. The button melts at 0.7 s, a completed page turns to colour from 2.7 s to 6.7 s, the
 * next page unlocks at 7.2 s and input returns at 10.2 s. Steps that do not apply are left out,
 * and an interstitial holds up the rest until it closes. The tests read state just before and just
 * after each moment, so runTo() has to be called with rising times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "select_world.h"

namespace {

// Goes from from up to but not including to, which must not be smaller: a negative length would
// turn into a huge size_t.
std::vector<int> range(int from, int to) {
    std::vector<int> v(static_cast<size_t>(to - from));
    std::iota(v.begin(), v.end(), from);
    return v;
}

bool storedClear(const SelectWorld& w, int stage) {
    // Reads the flags from the settings and not from the screen, so it shows what would survive
    // leaving the game now.
    return progress::readIsClear(*w.settings, 0, 345)[static_cast<size_t>(stage)];
}

// The page must have been built, as page() gives null for the others.
float stoneOf(const SelectWorld& w, int page) {
    return w.page(page)->object().get<rt::Image>()->effect.greyStone;
}

// Stage 14 is the last button of page 0 and its clear is pending.
struct LastOfPage : SelectWorld {
    explicit LastOfPage(bool interstitial = false) {
        ads.interstitialReady = interstitial;
        useStages(345);
        // Stages 0 to 13 only: stage 14 must still have its button, or there would be nothing to
        // melt.
        setCleared(0, range(0, 14), 345);
        settings->setInt("LASTCLEAR1", 14);
        openSelect();
    }
    PageAds ads;
};

TEST(SelectReplay, TheLastButtonOfAPageMeltsTurnsThePageToColourAndUnlocksTheNext) {
    LastOfPage w;
    w.runTo(0.68);
    EXPECT_TRUE(w.blocked());
    ASSERT_NE(w.stageButton(14), nullptr);
    EXPECT_FALSE(storedClear(w, 14));
    EXPECT_EQ(w.soundCount("Sound/shine"), 0);

    w.runTo(0.72);  // the melt: flag saved, nothing pending
    // The flag is saved as the melt starts, while the button is on view until about 2.2 s. Leaving
    // in between does not lose the clear.
    EXPECT_TRUE(storedClear(w, 14));
    EXPECT_EQ(w.settings->getInt("LASTCLEAR1", 0), -1);
    EXPECT_GE(w.soundCount("Sound/shine"), 1);
    w.runTo(2.3);  // shattered and gone by 2.2 s
    EXPECT_EQ(w.stageButton(14), nullptr);

    w.runTo(2.68);
    EXPECT_FLOAT_EQ(stoneOf(w, 0), 1);
    w.runTo(2.76);  // the four-second change to colour
    EXPECT_LT(stoneOf(w, 0), 1);
    EXPECT_GT(stoneOf(w, 0), 0.9f);
    w.runTo(6.64);
    EXPECT_GT(stoneOf(w, 0), 0);
    w.runTo(6.72);
    EXPECT_FLOAT_EQ(stoneOf(w, 0), 0);
    EXPECT_EQ(w.ads.interstitialsShown, 0) << "none was ready";

    w.runTo(7.18);  // the unlock follows 0.5 s after the colour change
    // 6.7 + 0.5 = 7.2 s, and until then the unlock must not be stored.
    EXPECT_FALSE(w.settings->hasKey("UNLOCKEDPAGE1"));
    EXPECT_EQ(w.soundCount("Sound/pirorin"), 0);
    w.runTo(7.22);
    EXPECT_EQ(w.settings->getInt("UNLOCKEDPAGE1", 0), 1);
    // The remembered page moves on with the unlock, so the next visit opens on the new page.
    EXPECT_EQ(w.settings->getInt("LASTPAGE1", 0), 1);
    EXPECT_EQ(w.soundCount("Sound/pirorin"), 1);
    w.runTo(8.18);
    EXPECT_EQ(w.scroller().hIndex, 1) << "the scroller went on to the unlocked page";
    EXPECT_EQ(w.soundCount("Sound/unlock"), 0);
    // The lock gives way one second after the unlock: 7.2 + 1 = 8.2 s.
    w.runTo(8.22);
    EXPECT_EQ(w.soundCount("Sound/unlock"), 1);
    w.runTo(9.3);  // the lock fades between + 1 s and + 2 s, then goes
    EXPECT_EQ(w.page(1)->object().find("Lock(Clone)"), nullptr);
    EXPECT_FLOAT_EQ(w.stageButton(15)->find("stagePattern")->get<rt::CanvasGroup>()->alpha, 1);
    w.runTo(10.18);
    EXPECT_TRUE(w.blocked());
    // Input comes back three seconds after the unlock: 7.2 + 3 = 10.2 s.
    w.runTo(10.22);
    EXPECT_FALSE(w.blocked());
}

TEST(SelectReplay, AnInterstitialHoldsTheUnlockUntilItCloses) {
    LastOfPage w(true);
    w.runTo(6.72);
    EXPECT_EQ(w.ads.interstitialsShown, 1);
    // Long after 7.2 s, when the unlock would have come without the advert.
    w.runTo(12);
    EXPECT_FALSE(w.settings->hasKey("UNLOCKEDPAGE1"));
    EXPECT_TRUE(w.blocked());
    w.sm().HideInterAD();  // what the ads controller calls when the advert closes
    // Counted from the start of the scene, as runTo() counts, so the closing can serve as the new
    // zero point.
    const double closed = w.runtime.time().time - w.sceneStart;
    w.runTo(closed + 0.48);
    EXPECT_FALSE(w.settings->hasKey("UNLOCKEDPAGE1"));
    w.runTo(closed + 0.52);
    EXPECT_EQ(w.settings->getInt("UNLOCKEDPAGE1", 0), 1);
    // Half a second until the unlock and three seconds after it make 3.5 s.
    w.runTo(closed + 3.52);
    EXPECT_FALSE(w.blocked());
}

TEST(SelectReplay, AClearThatLeavesButtonsReleasesInputAtTwoPointSeven) {
    SelectWorld w;
    w.useStages(345);
    w.settings->setInt("LASTCLEAR1", 0);  // the first stage of a fresh page
    w.openSelect();
    // With buttons left there is no colour change to wait for, so input returns at 2.7 s, when
    // that change would have begun.
    w.runTo(2.68);
    EXPECT_TRUE(w.blocked());
    w.runTo(2.72);
    EXPECT_FALSE(w.blocked());
    w.runTo(8);
    EXPECT_FLOAT_EQ(stoneOf(w, 0), 1) << "no colour change";
    EXPECT_FALSE(w.settings->hasKey("UNLOCKEDPAGE1"));
    EXPECT_TRUE(storedClear(w, 0));
}

TEST(SelectReplay, APendingClearWhoseButtonIsGoneMeltsNothingButIsReset) {
    SelectWorld w;
    w.useStages(345);
    // Stage 5 is flagged as cleared already, so the page is built without its button. The pending
    // entry must still go, or it would come up on every visit.
    w.setCleared(0, {5}, 345);
    w.settings->setInt("LASTCLEAR1", 5);
    w.openSelect();
    w.runTo(1);
    EXPECT_EQ(w.settings->getInt("LASTCLEAR1", 0), -1);
    EXPECT_EQ(w.soundCount("Sound/shine"), 0);
    EXPECT_EQ(w.page(0)->GetNumOfButtons(), 14);
    w.runTo(2.72);
    EXPECT_FALSE(w.blocked());
}

TEST(SelectReplay, APendingClearOnAPageNeverBuiltIsBuiltAndMelts) {
    SelectWorld w;
    w.useStages(345);
    w.settings->setInt("LASTPAGE1", 12);
    w.settings->setInt("LASTCLEAR1", 3);  // page 0, far outside the pages built around 12
    w.openSelect();
    EXPECT_EQ(w.page(0), nullptr);
    // The page has to be built before the melt at 0.7 s, which would otherwise find no button.
    w.runTo(0.72);
    ASSERT_NE(w.page(0), nullptr);
    EXPECT_TRUE(storedClear(w, 3));
    w.runTo(2.3);
    EXPECT_EQ(w.stageButton(3), nullptr);
    EXPECT_EQ(w.scroller().hIndex, 0) << "the scroller went to the stage's page";
}

TEST(SelectReplay, AnUnlockCutShortIsFinishedOnTheNextVisit) {
    SelectWorld w;
    w.useStages(345);
    w.setCleared(0, range(0, 15), 345);  // page 0 complete, page 1 never unlocked
    w.openSelect();
    w.runTo(0.68);
    EXPECT_FALSE(w.settings->hasKey("UNLOCKEDPAGE1"));
    // With nothing to melt or colour the unlock comes at 0.7 s, not at 7.2 s, and input follows
    // three seconds later, at 3.7 s.
    w.runTo(0.72);
    EXPECT_EQ(w.settings->getInt("UNLOCKEDPAGE1", 0), 1);
    w.runTo(3.72);
    EXPECT_FALSE(w.blocked());
}

TEST(SelectReplay, TheUnlockPastTheLastPageSavesNothingAndReleasesAtOnce) {
    for (const bool pending : {true, false}) {
        SCOPED_TRACE(pending ? "the last stage was just cleared" : "a later visit");
        SelectWorld w;
        w.useStages(45);  // three pages
        // In the pending case stage 44 is left out of the flags, so that its button is there to
        // melt.
        w.setCleared(0, range(0, pending ? 44 : 45), 45);
        w.settings->setInt("UNLOCKEDPAGE1", 2);
        w.settings->setInt("LASTPAGE1", 2);
        if (pending) w.settings->setInt("LASTCLEAR1", 44);
        w.openSelect();
        // A fresh clear goes through the melt and the colour change first, while a later visit
        // gets to the unlock as soon as the set-up ends.
        const double unlockAt = pending ? 7.2 : 0.7;
        w.runTo(unlockAt - 0.02);
        EXPECT_TRUE(w.blocked());
        w.runTo(unlockAt + 0.02);
        EXPECT_FALSE(w.blocked()) << "the meter shows and input is released at once";
        // Page 3 does not exist in a list of three pages, so both entries stay at 2.
        EXPECT_EQ(w.settings->getInt("UNLOCKEDPAGE1", 0), 2);
        EXPECT_EQ(w.settings->getInt("LASTPAGE1", 0), 2);
        EXPECT_EQ(w.soundCount("Sound/pirorin"), 0);
    }
}

}  // namespace
