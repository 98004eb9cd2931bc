// The icon-advert list format and the cache-busting time stamp.
#include "ads/icon_list.h"

#include <gtest/gtest.h>

namespace {

using ads::IconData;

// Each case pairs a text with the adverts expected from it, their fields in the order caption,
// icon, iOS link, Android link. The first line is dropped unread, and a line with fewer than four
// fields is skipped. Every comma splits, even between quotes: "A,B",i,s,g gives "A and B" as the
// first two fields, then i and s, and the g falls away as a fifth.
TEST(IconList, ReadsAdvertLinesAfterTheHeader) {
    const struct {
        std::string text;
        std::vector<IconData> adverts;
        const char* why;
    } cases[] = {
        {"", {}, "empty"},
        {"text,iconURL,iOSURL,androidURL\n", {}, "header only"},
        {"Caption,http://i/a.png,http://ios/a,http://and/a",
         {},
         "an advert-like header is still the header"},
        {"h\nA,http://i/a.png,http://ios/a,http://and/a",
         {{"A", "http://i/a.png", "http://ios/a", "http://and/a"}},
         "one advert, no final line end"},
        {"h\nA,i,s,g,extra,more\n", {{"A", "i", "s", "g"}}, "fields after the fourth ignored"},
        {"h\n A , i,s ,g \n", {{" A ", " i", "s ", "g "}}, "no trimming"},
        {"h\n\"A,B\",i,s,g\n", {{"\"A", "B\"", "i", "s"}}, "no quoting"},
        {"h\nA,,,\n", {{"A", "", "", ""}}, "empty fields are fields"},
        {"h\nA,i,s\nB\n\nC,i,s,g\n", {{"C", "i", "s", "g"}}, "short and blank lines skipped"},
        {"h\rA,i,s,g\rB,i,s,g\r", {{"A", "i", "s", "g"}, {"B", "i", "s", "g"}}, "CR"},
        {"h\r\nA,i,s,g\r\nB,i,s,g\r\n", {{"A", "i", "s", "g"}, {"B", "i", "s", "g"}}, "CRLF"},
        {"h\nA,i,s,g\n\rB,i,s,g",
         {{"A", "i", "s", "g"}, {"B", "i", "s", "g"}},
         "LF then CR: two line ends, a blank line between"},
        {"h\nA#b,i,s,g\n", {{"A#b", "i", "s", "g"}}, "the # stays in the data"},
    };
    for (const auto& c : cases) EXPECT_EQ(ads::parseIconList(c.text), c.adverts) << c.why;
}

TEST(IconList, CaptionsBreakAtHashMarks) {
    EXPECT_EQ(ads::iconCaption("Whale#puzzle"), "Whale\npuzzle");
    // Each mark becomes one line break, at the start and end too, and two in a row are not merged.
    EXPECT_EQ(ads::iconCaption("#a##"), "\na\n\n");
    EXPECT_EQ(ads::iconCaption("none"), "none");
}

// Two digits each for year, month, day, hour, minute and second, then three for the milliseconds.
TEST(IconList, TimeStampIsTheLocalTimeInFifteenDigits) {
    constexpr int64_t kJst = 9 * 3600;
    // 2024-03-05 07:08:09.123999 UTC.
    const int64_t t = 1709622489'123999;
    // Times are microseconds since 1970 in UTC, offsets are seconds. The offset is added before
    // the date is split up, so it can move the day or the year: 07:08 less eight hours is 23:08
    // the day before.
    const struct {
        int64_t micros, offset;
        const char* stamp;
        const char* why;
    } cases[] = {
        {t, 0, "240305070809123", "UTC; microseconds cut, not rounded"},
        {t, kJst, "240305160809123", "Japan"},
        {t, -8 * 3600, "240304230809123", "behind UTC: the day before"},
        {1704052800'999000, kJst, "240101050000999", "New Year in Japan, still 2023 in UTC"},
        {946684800'000000, 0, "000101000000000", "2000: a two-digit year of 00"},
        {951782400'000000, 0, "000229000000000", "a leap day"},
    };
    for (const auto& c : cases) {
        const rt::FixedClock clock(c.micros, c.offset);
        EXPECT_EQ(ads::iconTimeStamp(clock), c.stamp) << c.why;
    }
    const rt::FixedClock clock(t, kJst);
    // The stamp goes on as the query "p", which makes the address differ from one millisecond to
    // the next.
    EXPECT_EQ(ads::stampedAddress("http://a/list.txt", clock),
              "http://a/list.txt?p=240305160809123");
}

}  // namespace
