/*
 * Checks dates kept as decimal text of a 64-bit number, with the ticks in the low 62 bits and the
 * kind of date in the top two. Packing and unpacking are tried directly, then through a settings
 * store with a fixed clock. Text that cannot be used gives no stamp when unpacked, and the readers
 * built on that fall back to the clock's present time.
 */
#include "progress/date_stamp.h"

#include <gtest/gtest.h>

#include "progress/keys.h"

namespace {

using namespace progress;

constexpr int64_t k2020Micros = int64_t{1'577'836'800} * 1'000'000;  // 2020-01-01 00:00:00 UTC
// The same moment in ticks of 100 ns since year 1: 621,355,968,000,000,000 up to 1970 plus
// 1,577,836,800 * 10,000,000.
constexpr int64_t k2020Ticks = 637'134'336'000'000'000;

TEST(DateStampTest, PacksUtcTicksWithBit62Set) {
    // Bit 62 is worth 4,611,686,018,427,387,904; adding k2020Ticks gives the text expected here.
    // Zero ticks leave that bit alone, and negative ticks are raised to zero.
    EXPECT_EQ(packUtcDateStamp(k2020Ticks), "5248820354427387904");
    EXPECT_EQ(packUtcDateStamp(0), "4611686018427387904");
    // A clock set before year 1 or after 9999 still gives a stamp that reads back.
    EXPECT_EQ(packUtcDateStamp(-5), "4611686018427387904");
    EXPECT_EQ(unpackDateStamp(packUtcDateStamp(INT64_MAX))->ticks, rt::kMaxTicks);
}

TEST(DateStampTest, StoresTheClocksTimeAndReadsItBack) {
    const auto settings = rt::makeMemorySettings();
    rt::FixedClock clock(k2020Micros);
    ASSERT_TRUE(storeDateStampNow(*settings, kLastDateTimeKey, clock));
    EXPECT_EQ(settings->getString(kLastDateTimeKey, ""), "5248820354427387904");

    clock.advanceSeconds(300);
    // The clock has moved on by 300 seconds, so getting the old ticks back shows that the stamp
    // was read and not the fallback.
    EXPECT_EQ(readDateStamp(*settings, kLastDateTimeKey, clock), k2020Ticks);
    EXPECT_EQ(rt::utcTicksNow(clock) - readDateStamp(*settings, kLastDateTimeKey, clock),
              300 * rt::kTicksPerSecond);
}

TEST(DateStampTest, UnpacksTheKindBits) {
    const auto utc = unpackDateStamp("5248820354427387904");
    ASSERT_TRUE(utc);
    EXPECT_EQ(utc->ticks, k2020Ticks);
    EXPECT_EQ(utc->kind, DateKind::Utc);

    const auto unspecified = unpackDateStamp(std::to_string(k2020Ticks));
    ASSERT_TRUE(unspecified);
    EXPECT_EQ(unspecified->kind, DateKind::Unspecified);
    EXPECT_EQ(unspecified->ticks, k2020Ticks);

    // Local stamps have bit 63 set, so their text is negative.
    const auto local = unpackDateStamp(std::to_string(
        static_cast<int64_t>(static_cast<uint64_t>(k2020Ticks) | (uint64_t{1} << 63))));
    ASSERT_TRUE(local);
    EXPECT_EQ(local->kind, DateKind::Local);
    EXPECT_EQ(local->ticks, k2020Ticks);
}

TEST(DateStampTest, UnusableTextReadsAsNow) {
    // The extra 123 microseconds keep the present time apart from k2020Ticks, so wrongly accepting
    // one of the padded stamps below would show.
    const rt::FixedClock clock(k2020Micros + 123);
    const int64_t now = rt::utcTicksNow(clock);
    const char* unusable[] = {
        "",
        " 5248820354427387904",
        "5248820354427387904 ",
        "+5248820354427387904",
        "5248820354427387904x",
        "0x1234",
        "-",
        "1e18",
        "9223372036854775808",  // one past the 64-bit range
        "-9223372036854775809",
        "-1",  // ticks beyond year 9999
        "2020-01-01T00:00:00Z",
    };
    for (const char* text : unusable) {
        // Unpacking reports failure, while dateStampUtcTicks hides it behind the clock. As for
        // "-1", all its bits are set, so its ticks are 2^62 - 1, beyond the largest date.
        EXPECT_FALSE(unpackDateStamp(text).has_value()) << text;
        EXPECT_EQ(dateStampUtcTicks(text, clock), now) << text;
    }
    const auto settings = rt::makeMemorySettings();
    EXPECT_EQ(readDateStamp(*settings, kLastDateTimeKey, clock), now);  // absent
    settings->setInt(kLastDateTimeKey, 5);
    EXPECT_EQ(readDateStamp(*settings, kLastDateTimeKey, clock), now);  // wrong type
}

TEST(DateStampTest, AcceptsPlainDecimalsIncludingLeadingZeros) {
    EXPECT_EQ(dateStampUtcTicks("0005248820354427387904", rt::FixedClock()), k2020Ticks);
    EXPECT_EQ(unpackDateStamp("0")->kind, DateKind::Unspecified);
    EXPECT_EQ(unpackDateStamp("-0")->ticks, 0);
}

}  // namespace
