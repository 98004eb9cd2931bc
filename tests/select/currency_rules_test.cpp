/*
 * Checks the currency arithmetic and wording as plain functions, with no scene or backend running.
 * Random rules are tested twice: by their frequencies over many seeded draws, and by replaying the
 * same seed step by step beside the function. The remaining rules are pinned by tables of inputs
 * and results, chosen around the points where a result changes: a whole period, the cap, a full
 * row, the last page of a mode.
 */
#include "select/currency_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "platform/base/clock.h"
#include "platform/base/random.h"
#include "select/currency_texts.h"

namespace {

using namespace selection::currency;

constexpr int64_t kSecond = rt::kTicksPerSecond;

TEST(BurstSize, FollowsTheTableOfTheClearedButton) {
    // The fixed seed makes the frequencies the same on each run, so the tolerances cannot fail by
    // chance.
    rt::Random random(11);
    std::map<int, int> other, middle;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        // With the flag set the size is 20 whatever the button, so every position 0..14 is tried.
        EXPECT_EQ(burstSize(random, i % 15, true), 20) << "the last button of a page";
        ++other[burstSize(random, 3, false)];
        ++middle[burstSize(random, 7, false)];
    }
    // 10 % six to ten, 80 % two, 10 % one.
    EXPECT_NEAR(other[2] / double(kDraws), 0.8, 0.02);
    EXPECT_NEAR(other[1] / double(kDraws), 0.1, 0.01);
    int many = 0;
    // Indexing a map creates absent keys, so the size of seven below shows that no other burst
    // size was drawn. `middle` is never indexed after the draws, so its five keys were all really
    // drawn.
    for (int n = 6; n <= 10; ++n) many += other[n];
    EXPECT_NEAR(many / double(kDraws), 0.1, 0.01);
    EXPECT_EQ(other.size(), 7u) << "1, 2 and 6..10, nothing else";
    ASSERT_EQ(middle.size(), 5u) << "the middle button gives 6..10 only";
    for (const auto& [n, count] : middle) {
        EXPECT_GE(n, 6);
        EXPECT_LE(n, 10);
        EXPECT_NEAR(count / double(kDraws), 0.2, 0.02) << n;
    }
}

TEST(BurstSize, DrawsInTheStatedOrderSoASeedReplaysTheBurst) {
    // The first draw is always the 0..99 roll, the middle button then draws afresh.
    for (uint64_t seed = 1; seed < 200; ++seed) {
        // Two generators with one seed: `a` goes through burstSize, `b` repeats the draws by hand.
        rt::Random a(seed), b(seed);
        const int size = burstSize(a, 7, false);
        const int r = b.range(0, 100);
        // The upper bound is exclusive: rolls 0..9 are the 10 % case and 6, 11 gives 6 to 10. The
        // middle button discards this size, but the draw must still be made or the next one would
        // differ.
        if (r <= 9) b.range(6, 11);
        EXPECT_EQ(size, b.range(6, 11)) << seed;
        // Equal next values show that both stand at the same place in the sequence; an extra or
        // missing draw would shift everything drawn after the burst.
        EXPECT_EQ(a.next(), b.next()) << "the same number of draws, seed " << seed;
    }
}

TEST(CrystalSlot, ABurstContinuesTheRowAndWraps) {
    struct Case {
        int i, base, slots, slot;
    };
    // The rows follow (base + i) % slots: 8 + 2 = 10 wraps to 0, 0 + 19 gives 9, and 12 + 3 = 15
    // gives 5.
    const std::array<Case, 6> cases{{
        {0, 8, 10, 8},
        {1, 8, 10, 9},
        {2, 8, 10, 0},  // 8 of 10 lit: the third crystal flies to the first slot
        {19, 0, 10, 9},
        {3, 12, 10, 5},  // a stored surplus still lands inside the row
        {5, 0, 1, 0},
    }};
    for (const Case& c : cases) EXPECT_EQ(crystalSlot(c.i, c.base, c.slots), c.slot) << c.i;
}

TEST(Accrual, CountsWholePeriodsAndStopsAtTheCap) {
    EXPECT_EQ(wholePeriods(299 * kSecond), 0);
    EXPECT_EQ(wholePeriods(300 * kSecond), 1);
    // 899 s is two periods of 300 s and 299 s left over; the rest is not rounded up.
    EXPECT_EQ(wholePeriods(899 * kSecond), 2);
    EXPECT_EQ(wholePeriods(3600 * kSecond), 12);
    EXPECT_EQ(wholePeriods(-3600 * kSecond), 0) << "the clock set back";
    // A reference moment of year 1 (a stamp of 0): two thousand years of periods, counted at
    // once rather than 300 s at a time.
    EXPECT_EQ(wholePeriods(rt::kUnixEpochTicks), rt::kUnixEpochTicks / (300 * kSecond));

    // The smaller of the periods and the room below the cap: twelve periods with 10 of 15 held
    // give 15 - 10 = 5.
    EXPECT_EQ(diamondsDue(12, 10, 15), 5);
    EXPECT_EQ(diamondsDue(1, 14, 15), 1);
    EXPECT_EQ(diamondsDue(wholePeriods(rt::kUnixEpochTicks), 0, 15), 15);
    EXPECT_EQ(diamondsDue(3, 15, 15), 0);
    // The room would be 15 - 19 = -4; it must count as none, or the clock would take diamonds
    // away.
    EXPECT_EQ(diamondsDue(3, 19, 15), 0) << "above the cap the clock makes nothing";
    EXPECT_EQ(diamondsDue(0, 3, 15), 0);
}

TEST(StoredCounts, OutOfRangeValuesReadAsTheNearestSoundOne) {
    EXPECT_EQ(heldDiamondsFromStore(-4), 0);
    EXPECT_EQ(heldDiamondsFromStore(42), 42);
    EXPECT_EQ(heldDiamondsFromStore(100000), 99);
    EXPECT_EQ(crystalsFromStore(-1, 10), 0);
    EXPECT_EQ(crystalsFromStore(12, 10), 12) << "a full row and a surplus are kept";
    // The most kept is a full row and one short of another, 10 + 9 = 19. With a single slot the
    // same rule gives 1 + 0 = 1.
    EXPECT_EQ(crystalsFromStore(2000000000, 10), 19);
    EXPECT_EQ(crystalsFromStore(3, 1), 1);
    EXPECT_EQ(capFromStore(15), 15);
    EXPECT_EQ(capFromStore(10), 10);
    // An unusable cap falls back to 15 instead of the nearest bound, so 0 and -7 become 15 as
    // well.
    for (int odd : {0, -7, 16, 99, 1 << 30}) EXPECT_EQ(capFromStore(odd), 15) << odd;
}

TEST(MeterPlan, TheFourCasesOfAPageUnlock) {
    struct Case {
        int u, limit, pages;
        bool toEnd;
        float from, to, window;
        bool finale;
    };
    // Up to the limit the meter goes from (u - 1) / limit to u / limit: 3 of 5 runs 0.4 to 0.6.
    // Beyond it the meter counts to the end of the mode over pages + 1 steps: 21 of 23 ends at 22
    // / 24 and starts 0.05 below 21 / 24. Reaching the limit or the last page is a finale, with a
    // window time of 3 instead of 5.
    const std::array<Case, 6> cases{{
        {1, 20, 23, false, 0.0f, 0.05f, 5, false},
        {20, 20, 23, false, 0.95f, 1.0f, 3, true},
        {21, 20, 23, true, 21 / 24.0f - 0.05f, 22 / 24.0f, 5, false},
        {23, 20, 23, true, 23 / 24.0f - 0.05f, 1.0f, 3, true},
        {3, 5, 23, false, 0.4f, 0.6f, 5, false},
        {5, 5, 23, false, 0.8f, 1.0f, 3, true},
    }};
    for (const Case& c : cases) {
        const MeterPlan p = meterPlan(c.u, c.limit, c.pages);
        EXPECT_EQ(p.toEnd, c.toEnd) << c.u;
        EXPECT_FLOAT_EQ(p.from, c.from) << c.u;
        EXPECT_FLOAT_EQ(p.to, c.to) << c.u;
        EXPECT_FLOAT_EQ(p.windowTime, c.window) << c.u;
        EXPECT_EQ(p.finale, c.finale) << c.u;
    }
    // The short finale window has a fade-out of 0.5; the longer windows tried here share 2.
    EXPECT_FLOAT_EQ(windowFadeOut(3), 0.5f);
    EXPECT_FLOAT_EQ(windowFadeOut(5), 2);
    EXPECT_FLOAT_EQ(windowFadeOut(8), 2);
}

TEST(CurrencyTexts, BothLanguagesWordForWord) {
    using rt::Language;
    EXPECT_EQ(rewardButtonText(Language::Japanese),
              "AD\uFF1A動画を見て\n\u3000\u3000\u3000ダイアモンド");
    EXPECT_EQ(rewardButtonText(Language::English),
              "AD\uFF1AWatch videos\n\u3000\u3000\u3000\u3000\u3000 for gems");
    EXPECT_EQ(toNextModeCaption(Language::English), " To next mode");
    EXPECT_EQ(toNextModeCaption(Language::Japanese), "つぎのモードまで");
    EXPECT_EQ(toEndOfModeCaption(Language::English), "To end of mode");
    EXPECT_EQ(toEndOfModeCaption(Language::Japanese), "モードクリアまで");
    EXPECT_EQ(newModeMessage(Language::English), "  A new mode is open now.  ");
    EXPECT_EQ(newModeMessage(Language::Japanese), "あたらしいモードが、かいほうされました");

    // One call fills every text of the rating dialog for a language, so each field is checked in
    // both to catch one left empty or swapped.
    const rt::RatingContent en = ratingContent(Language::English);
    EXPECT_EQ(en.title, "KOROKOROKUJIRA PUZZLE");
    EXPECT_EQ(en.message, "How would you like this game?");
    EXPECT_EQ(en.lowRatingMessage, "Would you like to send feedback?");
    EXPECT_EQ(en.highRatingMessage, "Please send a review for the game.");
    EXPECT_EQ(en.postponeButton, "Meybe later.");
    EXPECT_EQ(en.refuseButton, "No thanks.");
    EXPECT_EQ(en.rateButton, "SEND A REVIEW!");
    EXPECT_EQ(en.cancelButton, "Cancel");
    EXPECT_EQ(en.feedbackButton, "Send a mail.");
    const rt::RatingContent ja = ratingContent(Language::Japanese);
    EXPECT_EQ(ja.title, "ころりんパズルころころくじら");
    EXPECT_EQ(ja.message, "アプリは楽しいですか？\u3000★はいくつでしょうか？");
    EXPECT_EQ(ja.lowRatingMessage, "感想をメールしますか？");
    EXPECT_EQ(ja.highRatingMessage, "レビューをつけて応援してくれるとうれしいな！！");
    EXPECT_EQ(ja.postponeButton, "またあとで♡");
    EXPECT_EQ(ja.refuseButton, "★をつけない");
    EXPECT_EQ(ja.rateButton, "レビューする！");
    EXPECT_EQ(ja.cancelButton, "キャンセル");
    EXPECT_EQ(ja.feedbackButton, "メールを送る");
}

}  // namespace
