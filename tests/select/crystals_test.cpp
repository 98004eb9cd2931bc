/*
 * Plays the crystal burst on the whole select screen and judges it by the log of stored writes.
 * Each test puts its counts and a pending LASTCLEAR1 in the store before open(), because open()
 * loads the scene and then empties the log. Frames are then run to a chosen moment, and landings,
 * diamonds and lit slots are compared with what the burst should have given by then.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "currency_world.h"

namespace {

// The landings among the writes of "NUMOFCRYSTAL" (a landing adds one; a full row takes N).
std::vector<double> landingTimes(const LoggedSettings& store, int start) {
    // `start` must be the count the screen began with, or the first landing is missed. From 12,
    // the writes 13 and 3 give one landing: 13 is 12 + 1, while 3 is the row being taken. Values
    // and times pair by index, as both filter the same log.
    std::vector<double> out;
    int prev = start;
    const auto values = store.valuesOf("NUMOFCRYSTAL");
    const auto times = store.timesOf("NUMOFCRYSTAL");
    for (size_t k = 0; k < values.size(); ++k) {
        if (values[k] == prev + 1) out.push_back(times[k]);
        prev = values[k];
    }
    return out;
}

// The moment of the first LASTCLEAR1 write since open(), or -1 if there was none.
double meltTime(const LoggedSettings& store) {
    const auto t = store.timesOf("LASTCLEAR1");
    return t.empty() ? -1 : t.front();
}

int litSlots(selection::SelectManager& sm) {
    int lit = 0;
    for (rt::Object* slot : sm.havingCrystal)
        if (slot->get<rt::Image>()->effect.greyScale == 0) ++lit;
    return lit;
}

TEST(Crystals, TheLastButtonOfAPageGivesTwentySavedOneByOneAsTheyLand) {
    CurrencyWorld w;
    // Stages 0 to 13 are already clear, so the pending stage 14 is the last of its page.
    w.cleared(0, 14);
    w.store.setInt("LASTCLEAR1", 14);
    w.open();
    w.runUntil(6);

    const double melt = meltTime(w.store);
    ASSERT_GT(melt, 0) << "the pending clear was replayed";
    const std::vector<double> landings = landingTimes(w.store, 0);
    ASSERT_EQ(landings.size(), 20u);
    // The first lands 2.4 s after the melt and the twentieth at 2.4 + 1.9 = 4.3 s. The tolerance
    // of 2.5 frames, about 0.04 s, is under half the 0.1 s spacing, so a crystal out of turn
    // fails.
    for (size_t i = 0; i < landings.size(); ++i)
        EXPECT_NEAR(landings[i] - melt, 2.4 + 0.1 * static_cast<double>(i), 2.5 * w.kFrame) << i;
    // Two full rows became two diamonds; the row is empty again.
    EXPECT_EQ(w.store.getInt("NUMOFCRYSTAL", -1), 0);
    EXPECT_EQ(w.held(), 17);
    EXPECT_EQ(litSlots(w.sm()), 0);
    EXPECT_EQ(w.sm().displayHavingDiamond, 17) << "the panel has caught up";
}

TEST(Crystals, ABurstContinuesTheRowAndWrapsToTheFirstSlot) {
    CurrencyWorld w;
    w.cleared(0, 14);
    w.store.setInt("NUMOFCRYSTAL", 8);
    w.store.setInt("LASTCLEAR1", 14);
    w.open();
    EXPECT_EQ(litSlots(w.sm()), 8);
    // Just after the third landing, the three landed crystals sit on slots 9, 10 and 1.
    while (landingTimes(w.store, 8).size() < 3) w.frames(1);
    const auto& slots = w.sm().havingCrystal;
    // A crystal counts as on a slot when a clone directly under the panel has the slot's x and y
    // within 0.01; those still in flight do not match.
    auto occupied = [&](size_t k) {
        const rt::Vec3 at = slots[k]->position();
        for (rt::Object* o : w.sm().diamondDisplay->children())
            if (o->name() == "getCrystal(Clone)" && std::fabs(o->position().x - at.x) < 0.01f &&
                std::fabs(o->position().y - at.y) < 0.01f)
                return true;
        return false;
    };
    EXPECT_TRUE(occupied(8));
    EXPECT_TRUE(occupied(9));
    EXPECT_TRUE(occupied(0));
    EXPECT_FALSE(occupied(1));
}

TEST(Crystals, AStoredFullRowConvertsOnTheNextLandingAndKeepsTheSurplus) {
    CurrencyWorld w;
    w.store.setInt("NUMOFCRYSTAL", 12);
    w.store.setInt("LASTCLEAR1", 3);  // page 0 keeps its other buttons
    w.open();
    EXPECT_EQ(litSlots(w.sm()), 10) << "twelve held: every slot lit";
    // The first landing is due at about 0.7 + 2.4 = 3.1 s, so the two stops at 3.0 s and 3.2 s
    // fall on either side of it.
    w.runUntil(0.7 + 2.3);
    EXPECT_EQ(w.store.getInt("NUMOFCRYSTAL", -1), 12) << "nothing converts before a landing";
    // -1 is the default for a missing key: no diamond count has been stored yet.
    EXPECT_EQ(w.held(), -1);
    w.runUntil(0.7 + 2.5);
    const auto values = w.store.valuesOf("NUMOFCRYSTAL");
    ASSERT_GE(values.size(), 2u);
    EXPECT_EQ(values[0], 13);
    // The landing is stored first, then the full row is taken: 13 - 10 = 3.
    EXPECT_EQ(values[1], 3);
    EXPECT_EQ(w.held(), 16);
}

TEST(Crystals, AFarTooLargeStoredCountGrantsOneDiamondPerLandingAtMost) {
    CurrencyWorld w;
    w.store.setInt("NUMOFCRYSTAL", 1'000'000);
    w.store.setInt("NUMOFHAVEDIAMOND", 3);
    w.store.setInt("LASTCLEAR1", 3);
    w.open();
    EXPECT_EQ(w.sm().currentCrystal, 19) << "read as a row and a surplus";
    w.runUntil(8);
    // Counting starts from 19, the value the screen works with, not from the stored million.
    // Converting that million at once would have paid 100,000 diamonds.
    const auto landings = landingTimes(w.store, 19).size();
    ASSERT_GE(landings, 1u);
    EXPECT_LE(w.held(), 3 + static_cast<int>(landings) + 1);
}

TEST(Crystals, ARowCompletedAtNinetyNineDiamondsKeepsNinetyNine) {
    CurrencyWorld w;
    // Nine held, so the first landing completes the row while the diamonds are already at their
    // top value.
    w.store.setInt("NUMOFCRYSTAL", 9);
    w.store.setInt("NUMOFHAVEDIAMOND", 99);
    w.store.setInt("LASTCLEAR1", 3);
    w.open();
    w.runUntil(5);
    EXPECT_EQ(w.held(), 99);
    EXPECT_EQ(w.sm().displayHavingDiamond, 99);
}

}  // namespace
