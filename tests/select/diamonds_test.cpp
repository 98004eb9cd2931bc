/*
 * Checks how diamonds are gained, shown and spent on the select screen: by elapsed time up to a
 * cap, by a reward video, and by pressing a stage. The tests seed the store and the ads stub, open
 * the screen, then step simulated time while reading the manager's count, its label, the blocker
 * and the saved values. Stored values go in before open(), because they stand for what an earlier
 * visit left behind. Screen time moves with the frames, while the wall clock that earns diamonds
 * moves through clock.advanceSeconds, so the two can be tested apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "currency_world.h"

namespace {

// The moments the blocker went up again after the set-up let go, and came down again.
struct Accrual {
    // -1 means the event was not seen, so a test that requires check to be above 0.6 also fails
    // when no check ever started.
    double check = -1, lifted = -1;
};
// Steps one frame at a time and compares blocked() with the frame before, keeping only the first
// rise and the first fall after it. Both times are therefore known only to within a frame, which
// is why callers compare them with a tolerance of 2.5 frames.
Accrual watchAccrual(CurrencyWorld& w, double until) {
    Accrual a;
    // Starting from the present state keeps a blocker that is already up at the call from counting
    // as a rise.
    bool was = w.blocked();
    while (w.sinceStart() < until) {
        w.frames(1);
        const bool now = w.blocked();
        if (now && !was && a.check < 0) a.check = w.sinceStart();
        // The set-up's own release is also a fall, but check is still -1 then, so it is passed
        // over.
        if (!now && was && a.check >= 0 && a.lifted < 0) a.lifted = w.sinceStart();
        was = now;
    }
    return a;
}

TEST(Diamonds, FirstStartHoldsFifteenAndTheClockGivesNothing) {
    CurrencyWorld w;
    w.ads.rewardReady = true;
    w.open();
    // An hour holds twelve periods of 300 s, yet nothing may be added, because the count already
    // stands at the cap.
    w.clock.advanceSeconds(3600);
    w.runUntil(3);
    EXPECT_EQ(w.sm().currentHavingDiamond, 15);
    EXPECT_EQ(w.sm().currentMaxDiamond, 15);
    EXPECT_FALSE(w.sm().diaBtn->get<rt::Button>()->interactable) << "at the cap: no video";
    EXPECT_EQ(w.sm().numOfHavingDiamond->get<rt::Label>()->text, "15");
    EXPECT_EQ(w.sm().numOfMaxDiamond->get<rt::Label>()->text, "15");
}

TEST(Diamonds, TheClockMakesOnePerFullPeriodBelowTheCap) {
    struct Case {
        int64_t ago;
        int held, expected;
    };
    // Only whole periods count: 899 s is two of them, so 10 becomes 12. 3600 s would give twelve,
    // but there is room for five. A check time in the future gives nothing, and a holding of 19 is
    // neither raised nor cut back to 15.
    for (const Case c :
         {Case{299, 10, 10}, Case{300, 10, 11}, Case{899, 10, 12}, Case{3600, 10, 15},
          Case{-600, 10, 10}, Case{300, 15, 15}, Case{300, 19, 19}}) {
        CurrencyWorld w;
        w.store.setInt("NUMOFHAVEDIAMOND", c.held);
        w.lastCheckedAgo(c.ago);
        w.open();
        // Six seconds are enough for the slowest case, five diamonds, to land and for the label to
        // catch up.
        w.runUntil(6);
        EXPECT_EQ(w.sm().currentHavingDiamond, c.expected) << c.ago << " s, " << c.held;
        EXPECT_EQ(w.sm().displayHavingDiamond, c.expected) << "the label has caught up";
    }
}

TEST(Diamonds, AnHourAwayWithTenHeldMakesFiveAndLiftsTheBlockerAfterThem) {
    CurrencyWorld w;
    w.store.setInt("NUMOFHAVEDIAMOND", 10);
    w.lastCheckedAgo(3600);
    w.open();
    const Accrual a = watchAccrual(w, 6);
    ASSERT_GT(a.check, 0.6) << "the check waits for the set-up to let go";
    // The fifth diamond lands 2.0 + 0.1 × 4 = 2.4 s after the check, so the blocker stays up about
    // another 1.05 s after it.
    EXPECT_NEAR(a.lifted - a.check, 3.45, 2.5 * w.kFrame);
    // Diamond i lands 2.0 + 0.1 i s after they are made; each landing is saved at once.
    const auto times = w.store.timesOf("NUMOFHAVEDIAMOND");
    // The size has to be asserted first, since the loop and its timings only mean something with
    // one save per diamond.
    ASSERT_EQ(times.size(), 5u);
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i] - w.sceneStart - a.check, 2.0 + 0.1 * static_cast<double>(i),
                    2.5 * w.kFrame);
    // The count is saved step by step rather than as one jump to 15, so each diamond that has
    // landed is already stored.
    EXPECT_EQ(w.store.valuesOf("NUMOFHAVEDIAMOND"), (std::vector<int32_t>{11, 12, 13, 14, 15}));
    // The reference moment is now: the remaining 0 s and the seven periods beyond the cap are
    // dropped.
    EXPECT_EQ(w.sm().lastDateTime, rt::ticksFromUtcMicros(w.kNow));
}

// 1000 s is three full periods and 100 s over. With no room, no diamond flies, so the blocker is
// up for 0.7 s instead of 3.45 s, and the spare 100 s are not carried over either.
TEST(Diamonds, AtTheCapTheCheckOnlyMovesTheReferenceOn) {
    CurrencyWorld w;
    w.lastCheckedAgo(1000);
    w.open();
    const Accrual a = watchAccrual(w, 3);
    EXPECT_NEAR(a.lifted - a.check, 0.7, 2.5 * w.kFrame);
    EXPECT_EQ(w.sm().lastDateTime, rt::ticksFromUtcMicros(w.kNow));
}

TEST(Diamonds, TheClockSetBackKeepsTheReferenceUntilItIsPassed) {
    CurrencyWorld w;
    w.store.setInt("NUMOFHAVEDIAMOND", 4);
    w.lastCheckedAgo(-1000);  // the device clock went back 1000 s since the last check
    // Read before open(), so that the later comparison would show any rewrite by the screen.
    const std::string stored = w.store.getString("LASTDATETIME", "");
    w.open();
    w.runUntil(3);
    EXPECT_EQ(w.sm().currentHavingDiamond, 4);
    EXPECT_EQ(w.store.getString("LASTDATETIME", ""), stored);
    // The reference lies 1000 s ahead, so 1299 s more puts the clock 299 s past it, and one
    // further second completes the period. The screen is not opened again in between, so the check
    // has to repeat while it stays open.
    w.clock.advanceSeconds(1299);
    w.runUntil(6);
    EXPECT_EQ(w.sm().currentHavingDiamond, 4) << "299 s past the reference";
    w.clock.advanceSeconds(1);
    w.runUntil(9);
    EXPECT_EQ(w.sm().currentHavingDiamond, 5);
}

TEST(Diamonds, BadStoredValuesNeverGrantMoreThanTheCap) {
    struct Case {
        const char* stamp;
        int held, cap, expectHeld, expectCap;
    };
    // In the third case the holding is cut to 99 but still lies far above the cap of 15, so
    // elapsed time adds nothing to it. In the last one the stored cap of 10 stops the flood at 10,
    // not at 15.
    for (const Case c : {Case{"0", 2, -1, 15, 15},          // year 1: a flood of periods
                         Case{"not a date", 2, -1, 2, 15},  // unreadable: now
                         Case{"-5", 120, 40, 99, 15},       // held above 99, an odd cap
                         Case{"0", -8, 10, 10, 10}}) {      // a lower cap is kept
        CurrencyWorld w;
        w.store.setString("LASTDATETIME", c.stamp);
        w.store.setInt("NUMOFHAVEDIAMOND", c.held);
        // A cap of -1 leaves the key out of the store altogether, which tests the default and not
        // a stored -1.
        if (c.cap != -1) w.store.setInt("NUMOFMAXDIAMOND", c.cap);
        w.open();
        w.runUntil(6);
        EXPECT_EQ(w.sm().currentHavingDiamond, c.expectHeld) << c.stamp << " " << c.held;
        EXPECT_EQ(w.sm().currentMaxDiamond, c.expectCap) << c.stamp;
    }
}

TEST(Diamonds, WithNoneLeftAPressIsRefusedAndTheThirdPulsesTheRewardButtonOnce) {
    CurrencyWorld w;
    w.store.setInt("NUMOFHAVEDIAMOND", 0);
    w.ads.rewardReady = true;
    w.open();
    w.runUntil(1.5);
    ASSERT_FALSE(w.blocked());
    rt::Object* diaBtn = w.sm().diaBtn;
    // The reward button must be on here, because refused presses are only counted while it is.
    ASSERT_TRUE(diaBtn->get<rt::Button>()->interactable);
    rt::Object* label = w.sm().numOfHavingDiamond;
    // The resting height is taken before the first press, as the label jumps away from it and must
    // come back to exactly this value.
    const float rest = label->localPosition().y;

    auto pressStage = [&] {
        rt::Object* button = w.stageButton(0);
        ASSERT_NE(button, nullptr);
        w.pressOn(*button);
    };
    pressStage();
    EXPECT_TRUE(w.blocked()) << "input rests for half a second";
    EXPECT_EQ(w.sound("Sound/canNot"), 1);
    w.frames(10);
    EXPECT_GT(label->localPosition().y, rest) << "the count jumps a little";
    EXPECT_LT(label->localPosition().y, rest + 20);
    // 0.6 s outlasts the half second of refused input, so the next press is really handled.
    w.runUntil(w.sinceStart() + 0.6);
    EXPECT_FLOAT_EQ(label->localPosition().y, rest);
    EXPECT_EQ(w.store.getString("STAGENO", "none"), "none");
    EXPECT_EQ(w.sm().numOfPushing, 1);

    pressStage();
    w.runUntil(w.sinceStart() + 0.6);
    // The largest swing of the reward button over the next `seconds`.
    auto pulse = [&](double seconds) {
        float most = 0;
        const double end = w.sinceStart() + seconds;
        while (w.sinceStart() < end) {
            w.frames(1);
            // The distance from scale 1 catches shrinking as well as growing, and a result of
            // exactly 0 means the button was never touched.
            most = std::max(most, std::fabs(diaBtn->localScale().x - 1));
        }
        return most;
    };
    EXPECT_EQ(pulse(1), 0) << "two presses: no pulse";
    pressStage();
    EXPECT_EQ(w.sm().numOfPushing, 3);
    // This starts right at the third press and ends just short of the one-second wait.
    EXPECT_EQ(pulse(0.95), 0) << "the pulse waits a second";
    // The long window takes in the whole pulse, so that the button can be found at rest again
    // right after it.
    EXPECT_GT(pulse(15), 0.05f) << "the reward button pulses after the third press";
    EXPECT_FLOAT_EQ(diaBtn->localScale().x, 1.0f);
    // The counter goes on to 4, so the pulse belongs to reaching three and not to every press from
    // the third on.
    pressStage();
    EXPECT_EQ(w.sm().numOfPushing, 4);
    EXPECT_EQ(pulse(6), 0) << "only once a visit";
}

TEST(Diamonds, PressesWhileTheRewardButtonIsOffDoNotCount) {
    CurrencyWorld w;
    w.store.setInt("NUMOFHAVEDIAMOND", 0);
    w.open();  // no video ready
    w.runUntil(1.5);
    for (int k = 0; k < 3; ++k) {
        w.pressOn(*w.stageButton(0));
        // Each press must outlast the block left by the one before. Otherwise a swallowed press
        // would also leave the counter at 0 and the test would prove nothing.
        w.runUntil(w.sinceStart() + 0.6);
    }
    EXPECT_EQ(w.sm().numOfPushing, 0);
}

TEST(Diamonds, ALaunchSpendsOneAndItFliesToThePressedButton) {
    CurrencyWorld w;
    w.store.setInt("NUMOFHAVEDIAMOND", 7);
    w.open();
    w.runUntil(1.5);
    rt::Object* button = w.stageButton(1);
    ASSERT_NE(button, nullptr);
    // Taken before the press, because a launch zooms the button that was pressed.
    const rt::Vec3 target = button->position();
    w.pressOn(*button);
    // The count drops with the press itself, while the gem still has half a second to fly.
    EXPECT_EQ(w.held(), 6);
    rt::Object* gem = w.runtime.find("flyDiamondEff(Clone)");
    ASSERT_NE(gem, nullptr);
    w.runUntil(w.sinceStart() + 0.5);
    EXPECT_NEAR(gem->position().x, target.x, 1);
    EXPECT_NEAR(gem->position().y, target.y, 1);
    EXPECT_EQ(w.sound("Sound/glass"), 1);
    EXPECT_NE(w.runtime.find("hitDiamondEff(Clone)"), nullptr);
    w.runUntil(w.sinceStart() + 0.3);
    EXPECT_EQ(w.sm().numOfHavingDiamond->get<rt::Label>()->text, "6");
}

// The reward video, as the ads controller reports it.
struct VideoCase {
    // shown is whether the ads controller could start the video, closed whether it reports the
    // end, and earned whether it also grants the reward. Without a video neither callback comes,
    // so the cover must go away without one.
    bool shown, closed, earned;
    int expected;
};

TEST(Diamonds, TheVideoPaysFiveOnlyWhenWatchedToTheEnd) {
    for (const VideoCase c : {VideoCase{true, true, true, 9}, VideoCase{true, true, false, 4},
                              VideoCase{false, false, false, 4}}) {
        CurrencyWorld w;
        w.store.setInt("NUMOFHAVEDIAMOND", 4);
        w.ads.rewardReady = true;
        w.ads.rewardShown = c.shown;
        w.open();
        w.runUntil(1.5);
        w.pressOn(*w.sm().diaBtn);
        EXPECT_TRUE(w.sm().noizObj->activeSelf());
        // The request has to be out about a second after the press, once the cover has had time to
        // appear.
        w.runUntil(w.sinceStart() + 1.05);
        EXPECT_EQ(w.ads.calls.back(), "PlayRewardVideo");
        if (c.closed) {
            w.runUntil(w.sinceStart() + 5);  // the video plays
            EXPECT_TRUE(w.sm().noizObj->activeSelf());
            // The test plays the ads controller here: the closing is reported first and the reward
            // second, and the cover stays up until the closing.
            w.sm().CloseRewardMovie();
            if (c.earned) w.sm().GetReward();
        }
        w.runUntil(w.sinceStart() + 0.6);
        EXPECT_FALSE(w.sm().noizObj->activeSelf()) << "the cover fades out in 0.5 s";
        // The reward reaches the label in steps, so the text is compared only after they have had
        // time to finish.
        w.runUntil(w.sinceStart() + 3);
        EXPECT_EQ(w.sm().currentHavingDiamond, c.expected) << c.shown << c.closed << c.earned;
        EXPECT_EQ(w.sm().numOfHavingDiamond->get<rt::Label>()->text, std::to_string(c.expected));
    }
}

TEST(Diamonds, AVideoAboveTheCapLeavesTheButtonOffUntilTheHoldingDrops) {
    CurrencyWorld w;
    w.store.setInt("NUMOFHAVEDIAMOND", 14);
    w.ads.rewardReady = true;
    w.ads.rewardShown = true;
    w.open();
    w.runUntil(1.5);
    w.pressOn(*w.sm().diaBtn);
    w.runUntil(w.sinceStart() + 2);
    w.sm().CloseRewardMovie();
    w.sm().GetReward();
    w.runUntil(w.sinceStart() + 4);
    // At 14 the video is still on offer, and its five are paid in full: 14 + 5 = 19. The cap
    // limits what the clock makes, not what a video pays.
    EXPECT_EQ(w.sm().currentHavingDiamond, 19);
    EXPECT_FALSE(w.sm().diaBtn->get<rt::Button>()->interactable);
    EXPECT_EQ(w.sound("Sound/getDiamond"), 5) << "five separate steps of the label";
}

}  // namespace
