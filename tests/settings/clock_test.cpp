/*
 * Checks the conversion between Unix microseconds and 100-nanosecond ticks counted from year 1,
 * then the two clocks that supply such times. The fixed clock moves only on request, which makes
 * its values exact; the system clock can only be checked against bounds.
 */
#include "platform/base/clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

constexpr int64_t kMicrosPerSecond = 1'000'000;
// 2020-01-01 00:00:00 UTC.
constexpr int64_t k2020Seconds = 1'577'836'800;

TEST(TicksTest, CountHundredNanosecondsFromYearOne) {
    EXPECT_EQ(rt::ticksFromUtcMicros(0), 621'355'968'000'000'000);
    EXPECT_EQ(rt::ticksFromUtcMicros(k2020Seconds * kMicrosPerSecond), 637'134'336'000'000'000);
    EXPECT_EQ(rt::ticksFromUtcMicros(-rt::kUnixEpochTicks / rt::kTicksPerMicro), 0);  // year 1
    EXPECT_EQ(rt::ticksFromUtcMicros(1), rt::kUnixEpochTicks + 10);
}

// Ten ticks make a microsecond, and the division rounds down, also before 1970: 19 ticks after the
// epoch give 1, but 1 tick before it gives -1 where plain integer division would give 0.
TEST(TicksTest, ConvertBackRoundingTowardThePast) {
    EXPECT_EQ(rt::utcMicrosFromTicks(637'134'336'000'000'000), k2020Seconds * kMicrosPerSecond);
    EXPECT_EQ(rt::utcMicrosFromTicks(rt::kUnixEpochTicks + 19), 1);
    EXPECT_EQ(rt::utcMicrosFromTicks(rt::kUnixEpochTicks - 1), -1);
    EXPECT_EQ(rt::utcMicrosFromTicks(rt::kUnixEpochTicks - 10), -1);
    EXPECT_EQ(rt::utcMicrosFromTicks(rt::kUnixEpochTicks - 11), -2);
}

// The local offset is stored apart from the UTC time, so changing it leaves utcMicros as it was.
TEST(FixedClockTest, StandsStillUntilSetOrAdvanced) {
    rt::FixedClock clock(k2020Seconds * kMicrosPerSecond, 9 * 3600);
    EXPECT_EQ(clock.utcMicros(), k2020Seconds * kMicrosPerSecond);
    EXPECT_EQ(clock.localOffsetSeconds(), 32400);
    clock.advanceSeconds(300);
    clock.advance(5);
    EXPECT_EQ(clock.utcMicros(), (k2020Seconds + 300) * kMicrosPerSecond + 5);
    EXPECT_EQ(rt::utcTicksNow(clock), rt::ticksFromUtcMicros(clock.utcMicros()));
    clock.set(0);
    clock.setLocalOffsetSeconds(-3600);
    EXPECT_EQ(clock.utcMicros(), 0);
    EXPECT_EQ(clock.localOffsetSeconds(), -3600);
}

TEST(SystemClockTest, ReportsTheSystemTimeAndAPlausibleOffset) {
    const rt::SystemClock clock;
    // Read before the clock under test, so that the latter cannot be earlier while system time
    // runs forward.
    const auto before = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    const int64_t now = clock.utcMicros();
    EXPECT_GE(now, before);
    EXPECT_LT(now - before, 60 * kMicrosPerSecond);
    // Local offsets in use reach at most 14 hours from UTC.
    EXPECT_LE(std::abs(clock.localOffsetSeconds()), 14 * 3600);
}

}  // namespace
