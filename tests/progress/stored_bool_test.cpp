/*
 * Checks that booleans in the settings are written as the integers 0 and 1, that only 1 reads back
 * as true, and that the caller's default is used when no integer is stored. Each test works on its
 * own in-memory settings.
 */
#include "progress/stored_bool.h"

#include <gtest/gtest.h>

#include "progress/keys.h"

namespace {

using namespace progress;

TEST(StoredBoolTest, StoresOneAndZero) {
    const auto settings = rt::makeMemorySettings();
    EXPECT_TRUE(storeBool(*settings, kShowOpeningKey, false));
    EXPECT_TRUE(storeBool(*settings, kFlagNotificationKey, true));
    // The fallback -5 differs from both written values, so a missing entry cannot pass as a stored
    // 0.
    EXPECT_EQ(settings->getInt(kShowOpeningKey, -5), 0);
    EXPECT_EQ(settings->getInt(kFlagNotificationKey, -5), 1);
    EXPECT_FALSE(readBool(*settings, kShowOpeningKey, true));
    EXPECT_TRUE(readBool(*settings, kFlagNotificationKey, false));
}

TEST(StoredBoolTest, AbsentReadsAsDefaultAndOnlyOneReadsAsTrue) {
    const auto settings = rt::makeMemorySettings();
    EXPECT_TRUE(readBool(*settings, kShowOpeningKey, kAbsentShowOpening));
    EXPECT_FALSE(readBool(*settings, isPlayedKey(0), kAbsentIsPlayed));
    // Trying both defaults shows that an integer which is present overrides the default, even when
    // it is not 1.
    for (const int32_t stored : {2, -1, 0, 1000}) {
        settings->setInt("flag", stored);
        EXPECT_FALSE(readBool(*settings, "flag", true)) << stored;
        EXPECT_FALSE(readBool(*settings, "flag", false)) << stored;
    }
    settings->setString("flag", "1");  // not an integer at all: the default's integer counts
    EXPECT_TRUE(readBool(*settings, "flag", true));
    EXPECT_FALSE(readBool(*settings, "flag", false));
}

}  // namespace
