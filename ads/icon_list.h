#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/clock.h"

namespace ads {

// One advert of the icon-advert list.
struct IconData {
    std::string text;  // caption; "#" marks a line break
    std::string iconURL;
    std::string iOSURL;
    std::string androidURL;
    friend bool operator==(const IconData&, const IconData&) = default;
};

// The adverts of a downloaded list. The first line is a header and is ignored; every other line
// is `text,iconURL,iOSURL,androidURL`, split at commas with no quoting and no trimming, fields
// after the fourth ignored. A line ends at a line feed, a carriage return or both. A line with
// fewer than four fields (a blank line, a cut-off one) is no advert and is skipped.
std::vector<IconData> parseIconList(std::string_view text);

// The caption as shown: every "#" becomes a line break.
std::string iconCaption(std::string_view text);

// The local date and time as "yyMMddHHmmssfff" (15 digits), the cache-busting stamp appended
// to every download as "?p=" + stamp.
std::string iconTimeStamp(const rt::Clock& clock);
// The address with its stamp, as is: address + "?p=" + iconTimeStamp(clock).
std::string stampedAddress(std::string_view address, const rt::Clock& clock);

// Which store link of an advert a platform opens.
enum class StorePlatform { IOS, Android };
// The platform this build runs on. A desktop opens the Android links (see the .cpp).
StorePlatform runningStorePlatform();
const std::string& storeLink(const IconData& advert, StorePlatform platform);

}  // namespace ads
