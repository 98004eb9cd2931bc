/*
 * Checks the play option switches and the best times, both kept as integers in a settings store.
 * Options count as on until a 0 is stored. A time is stored only if it beats the one already there
 * for the same stage and mode, and the clock text shows such a time in seconds and hundredths.
 */
#include "progress/play_options.h"

#include <gtest/gtest.h>

#include "platform/base/settings.h"

namespace {

using progress::PlayOption;

TEST(PlayOptions, EachIsOnUntilSwitchedOffUnderItsOwnKey) {
    auto store = rt::makeMemorySettings();
    for (PlayOption o : progress::kPlayOptions) EXPECT_TRUE(progress::optionOn(*store, o));
    progress::setOption(*store, PlayOption::ColourMarks, false);
    EXPECT_FALSE(progress::optionOn(*store, PlayOption::ColourMarks));
    EXPECT_TRUE(progress::optionOn(*store, PlayOption::KeyboardPlay));
    EXPECT_EQ(store->getInt("COLOURMARKS", -1), 0);
    progress::setOption(*store, PlayOption::ColourMarks, true);
    EXPECT_TRUE(progress::optionOn(*store, PlayOption::ColourMarks));
}

TEST(BestTimes, KeptPerStageAndModeAndReplacedOnlyByABetterOne) {
    auto store = rt::makeMemorySettings();
    EXPECT_EQ(progress::bestTime(*store, 0, 17), std::nullopt);
    EXPECT_TRUE(progress::recordTime(*store, 0, 17, 2345));
    // The key holds the stage and then the mode plus one: stage 17 in mode 0 gives 17_1.
    EXPECT_EQ(store->getInt("BESTTIME17_1", -1), 2345);
    EXPECT_FALSE(progress::recordTime(*store, 0, 17, 2345)) << "a tie is no new best";
    EXPECT_FALSE(progress::recordTime(*store, 0, 17, 4000));
    EXPECT_EQ(progress::bestTime(*store, 0, 17), 2345);
    EXPECT_TRUE(progress::recordTime(*store, 0, 17, 1999));
    EXPECT_EQ(progress::bestTime(*store, 0, 17), 1999);
    // Another mode and another stage keep their own.
    EXPECT_EQ(progress::bestTime(*store, 1, 17), std::nullopt);
    EXPECT_EQ(progress::bestTime(*store, 0, 16), std::nullopt);
    EXPECT_TRUE(progress::recordTime(*store, 1, 17, 5000));
    EXPECT_EQ(progress::bestTime(*store, 0, 17), 1999);
}

TEST(BestTimes, AStoredValueNoClockShowsCountsAsNone) {
    auto store = rt::makeMemorySettings();
    store->setInt("BESTTIME3_2", -40);
    EXPECT_EQ(progress::bestTime(*store, 1, 3), std::nullopt);
    // Under BESTTIME3_2, stage 3 in mode 1, lies -40. Compared as a plain number it would beat any
    // real time, so it has to count as none for 1200 to be stored.
    EXPECT_TRUE(progress::recordTime(*store, 1, 3, 1200));
    // Times are in hundredths: 725 is 7 seconds and 25 hundredths, padded to three digits as
    // 007.25. The largest that fits is 99999.
    EXPECT_EQ(progress::clockText(1200), "012.00");
    EXPECT_EQ(progress::clockText(99999), "999.99");
    EXPECT_EQ(progress::clockText(725), "007.25");
}

}  // namespace
