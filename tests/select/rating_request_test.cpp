/*
 * Checks when the select screen asks for a rating: some time after the third page is cleared, in
 * the first mode but not in the second. Each visit starts from stored progress with one clear
 * pending, and the request comes at the end of the replay which that sets off. A refusal must last
 * over later visits, while a postponement must not.
 */
#include <gtest/gtest.h>

#include "currency_world.h"

namespace {

// The last stage of page 2 pending: it melts, the page turns to colour, no advert is ready,
// and page 3 unlocks 7.2 s into the visit.
void clearThirdPage(CurrencyWorld& w, int mode) {
    // GAMEMODE counts from 0 but the progress keys from 1, so mode 0 uses UNLOCKEDPAGE1.
    w.store.setInt("GAMEMODE", mode);
    const std::string digit = std::to_string(mode + 1);
    // Stages 0 to 43 are cleared, and 44, the last of page 2 as 44 / 15 = 2, is left to the
    // pending clear.
    w.cleared(mode, 44);
    w.store.setInt("LASTCLEAR" + digit, 44);
    w.store.setInt("UNLOCKEDPAGE" + digit, 2);
    w.store.setInt("LASTPAGE" + digit, 2);
}

TEST(RatingRequest, FollowsTheThirdPageOfTheTurningModeAndARefusalEndsIt) {
    CurrencyWorld w;
    clearThirdPage(w, 0);
    w.open();
    // The request is due at 7.2 + 2.5 = 9.7 s, so 9.6 s and 9.8 s lie on either side of it.
    w.runUntil(9.6);
    EXPECT_EQ(w.store.getInt("UNLOCKEDPAGE1", -1), 3);
    EXPECT_TRUE(w.rating->requests().empty()) << "2.5 s after the unlock, not before";
    w.runUntil(9.8);
    ASSERT_EQ(w.rating->requests().size(), 1u);
    const rt::RatingContent& asked = w.rating->requests().front();
    EXPECT_EQ(asked.title, "KOROKOROKUJIRA PUZZLE");
    EXPECT_EQ(asked.postponeButton, "Meybe later.");

    ASSERT_TRUE(w.rating->answer(rt::RatingAnswer::Refuse));
    // The answer is acted on by the next frame at the latest.
    w.frames(1);
    EXPECT_TRUE(w.rating->requestsDisabled());
    // The progress reset and page 2 cleared again: the request shows nothing any more.
    w.store.setInt("UNLOCKEDPAGE1", 2);
    w.store.setInt("LASTCLEAR1", 44);
    w.store.setInt("LASTPAGE1", 2);
    w.cleared(0, 44);
    w.open();
    w.runUntil(11);
    // The page must unlock a second time, since that shows the request had its occasion and was
    // held back.
    EXPECT_EQ(w.store.getInt("UNLOCKEDPAGE1", -1), 3);
    EXPECT_EQ(w.rating->requests().size(), 1u);
}

TEST(RatingRequest, APostponedRequestShowsAgainNextTime) {
    CurrencyWorld w;
    w.runtime.setLanguage(rt::Language::Japanese);
    clearThirdPage(w, 0);
    w.open();
    w.runUntil(10);
    ASSERT_TRUE(w.rating->answer(rt::RatingAnswer::Postpone));
    w.frames(1);
    EXPECT_FALSE(w.rating->requestsDisabled());
    EXPECT_EQ(w.rating->requests().front().postponeButton, "またあとで♡");
    clearThirdPage(w, 0);
    w.open();
    w.runUntil(10);
    EXPECT_EQ(w.rating->requests().size(), 2u);
}

TEST(RatingRequest, TheExchangeModeNeverAsks) {
    CurrencyWorld w;
    clearThirdPage(w, 1);
    w.open();
    // Well past 9.7 s, when the first mode would have asked.
    w.runUntil(12);
    EXPECT_EQ(w.store.getInt("UNLOCKEDPAGE2", -1), 3);
    EXPECT_TRUE(w.rating->requests().empty());
}

}  // namespace
