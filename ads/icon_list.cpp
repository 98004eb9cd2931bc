/*
 * Turns the downloaded advert list into records and supplies the small helpers around it:
 * captions, time-stamped addresses and the store link for a platform. The functions keep no state
 * between calls; time comes from the clock passed in.
 */
#include "ads/icon_list.h"

#include <cstdio>
#include <utility>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace ads {

namespace {

// Calls fn for each line; a line ends at "\n", "\r" or "\r\n", and a line end at the very end
// starts no further line.
template <class F>
void forEachLine(std::string_view text, F fn) {
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            fn(text.substr(start));
            return;
        }
        fn(text.substr(start, end - start));
        // Steps over "\r\n" as one line end. Two line ends in a row still hand fn an empty line.
        start =
            end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
}

// Days since 1970-01-01 to a proleptic Gregorian date.
void civilFromDays(int64_t days, int64_t& year, int& month, int& day) {
    // Counts from 1 March of year 0, so a leap day falls at the end of its year. Day 0 becomes
    // 719468: era 4, year 369 of it, day 306 from March, which gives 1 January 1970.
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

// Rounds down where plain division rounds towards zero: -1 by 1000 gives -1, not 0. Times before
// 1970 thus land in the right day.
int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

std::vector<IconData> parseIconList(std::string_view text) {
    std::vector<IconData> adverts;
    bool header = true;
    forEachLine(text, [&](std::string_view line) {
        // The first line is dropped whatever it holds.
        if (std::exchange(header, false)) return;
        std::string_view fields[4];
        size_t count = 0, start = 0;
        while (count < 4) {
            const size_t comma = line.find(',', start);
            // Quotes have no meaning here, and text after a fourth comma is ignored: "a,b,c,d,e"
            // yields a to d. Empty fields are kept, but a line with fewer than four is skipped.
            fields[count++] =
                line.substr(start, comma == std::string_view::npos ? comma : comma - start);
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
        if (count < 4) return;
        adverts.push_back({std::string(fields[0]), std::string(fields[1]), std::string(fields[2]),
                           std::string(fields[3])});
    });
    return adverts;
}

std::string iconCaption(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '#') c = '\n';
    return out;
}

std::string iconTimeStamp(const rt::Clock& clock) {
    const int64_t localMillis =
        floorDiv(clock.utcMicros(), 1000) + clock.localOffsetSeconds() * 1000;
    const int64_t days = floorDiv(localMillis, 86'400'000);
    // Always 0 to 86,399,999. For example, 47,109,007 is 13:05:09.007 and prints as 130509007
    // after the six date digits.
    const int64_t msOfDay = localMillis - days * 86'400'000;
    int64_t year = 0;
    int month = 0, day = 0;
    civilFromDays(days, year, month, day);
    const int64_t yy = ((year % 100) + 100) % 100;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d%02d%02d%02d%02d%02d%03d", static_cast<int>(yy), month, day,
                  static_cast<int>(msOfDay / 3'600'000), static_cast<int>(msOfDay / 60'000 % 60),
                  static_cast<int>(msOfDay / 1000 % 60), static_cast<int>(msOfDay % 1000));
    return buf;
}

std::string stampedAddress(std::string_view address, const rt::Clock& clock) {
    // The address must not have a query of its own, since "?p=" is appended as it is.
    return std::string(address) + "?p=" + iconTimeStamp(clock);
}

StorePlatform runningStorePlatform() {
#if defined(__APPLE__) && TARGET_OS_IPHONE
    return StorePlatform::IOS;
#else
    // Android phones, and every desktop: a Google Play page opens in any browser and offers to
    // install on the player's phone, while an App Store page on a desktop only shows a preview.
    return StorePlatform::Android;
#endif
}

// The reference points into the advert, which must outlive it. An empty link means the advert has
// no page for that platform.
const std::string& storeLink(const IconData& advert, StorePlatform platform) {
    return platform == StorePlatform::IOS ? advert.iOSURL : advert.androidURL;
}

}  // namespace ads
