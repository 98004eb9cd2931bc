/*
 * Checks how progress values are named and read from a settings store. Names that exist per game
 * mode end in the mode plus one. The read functions turn an absent, -1 or out-of-range value into
 * a usable default, so callers need no checks of their own. Each test starts with a new in-memory
 * store and writes raw numbers to it, as an old or damaged save might hold them.
 */
#include "progress/keys.h"

#include <gtest/gtest.h>

namespace {

using namespace progress;

TEST(KeysTest, ModeFamiliesEndInTheModePlusOne) {
    EXPECT_EQ(isClearKey(kTurningMode), "ISCLEAR1");
    EXPECT_EQ(lastClearKey(kExchangeMode), "LASTCLEAR2");
    EXPECT_EQ(lastClearKey(kRandomMode), "LASTCLEAR3");
    EXPECT_EQ(lastPageKey(kTurningMode), "LASTPAGE1");
    EXPECT_EQ(unlockedPageKey(kExchangeMode), "UNLOCKEDPAGE2");
    EXPECT_EQ(isPlayedKey(kRandomMode), "ISPLAYED3");
    // Adding one to the largest 32-bit int must be done in a wider type, or the sum would
    // overflow.
    EXPECT_EQ(isClearKey(2147483647), "ISCLEAR2147483648");  // a damaged stored mode
}

TEST(KeysTest, AFreshInstallReadsTheAbsentValues) {
    const auto settings = rt::makeMemorySettings();
    EXPECT_EQ(readNumOfHaveDiamond(*settings), 15);
    EXPECT_EQ(readNumOfMaxDiamond(*settings), 15);
    EXPECT_EQ(readStageNo(*settings), 0);
    // The absent value is -1 and not 0, because 0 is a real stage number here.
    EXPECT_EQ(readLastClear(*settings, kTurningMode), -1);
    EXPECT_EQ(settings->getInt(kNumOfCrystalKey, kAbsentNumOfCrystal), 0);
    EXPECT_EQ(settings->getInt(kLastLevelKey, kAbsentLastLevel), 1);
    EXPECT_EQ(settings->getInt(kSoundKey, kAbsentSound), 1);
}

TEST(KeysTest, AStoredMinusOneMeansTheSameAsAbsent) {
    const auto settings = rt::makeMemorySettings();
    settings->setInt(kNumOfHaveDiamondKey, -1);
    settings->setInt(kNumOfMaxDiamondKey, -1);
    settings->setInt(kStageNoKey, -1);
    settings->setInt(lastClearKey(kExchangeMode), -1);
    EXPECT_EQ(readNumOfHaveDiamond(*settings), 15);
    EXPECT_EQ(readNumOfMaxDiamond(*settings), 15);
    EXPECT_EQ(readStageNo(*settings), 0);
    EXPECT_EQ(readLastClear(*settings, kExchangeMode), -1);

    // Zero is a stored value in its own right; only -1 stands for absent, so a test for "not
    // positive" would be wrong.
    settings->setInt(kNumOfHaveDiamondKey, 0);
    settings->setInt(kStageNoKey, 41);
    settings->setInt(lastClearKey(kExchangeMode), 0);
    EXPECT_EQ(readNumOfHaveDiamond(*settings), 0);  // spent them all, not absent
    EXPECT_EQ(readStageNo(*settings), 41);
    EXPECT_EQ(readLastClear(*settings, kExchangeMode), 0);  // stage 0 is pending
    EXPECT_EQ(readLastClear(*settings, kTurningMode), -1);  // other modes untouched
}

TEST(KeysTest, StoredModesAndLevelsOutOfRangeReadAsTheirAbsentValues) {
    struct Case {
        int32_t stored;
        int mode;
        int32_t level;
    };
    // Each number is stored under both keys. A mode outside 0 to 2 reads as 0, so 3 gives mode 0.
    // A level below 1 reads as 1, but there is no upper limit: 7 and 2147483647 come back
    // unchanged.
    const Case cases[] = {
        {0, 0, 1},
        {1, 1, 1},
        {2, 2, 2},
        {3, 0, 3},
        {7, 0, 7},
        {-1, 0, 1},
        {2147483647, 0, 2147483647},
        {-2147483647 - 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto settings = rt::makeMemorySettings();
        settings->setInt(kGameModeKey, c.stored);
        settings->setInt(kLastLevelKey, c.stored);
        EXPECT_EQ(readGameMode(*settings), c.mode);
        EXPECT_EQ(readLastLevel(*settings), c.level);
    }
    const auto fresh = rt::makeMemorySettings();
    EXPECT_EQ(readGameMode(*fresh), kTurningMode);
    EXPECT_EQ(readLastLevel(*fresh), 1);
}

}  // namespace
