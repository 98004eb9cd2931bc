/*
 * Converts between tick counts and stamp text, and moves such stamps in and out of the settings
 * store. Writing goes from the clock through packUtcDateStamp to the store; reading goes through
 * unpackDateStamp and turns to the clock when that yields nothing.
 */
#include "progress/date_stamp.h"

#include <algorithm>
#include <charconv>

namespace progress {
namespace {

constexpr int kKindShift = 62;
constexpr uint64_t kTicksMask = (uint64_t{1} << kKindShift) - 1;
constexpr uint64_t kUtcKind = 1;

}  // namespace

std::string packUtcDateStamp(int64_t utcTicks) {
    // The clamp has to come before the cast: a negative count would set the two kind bits once
    // unsigned.
    const auto ticks = static_cast<uint64_t>(std::clamp<int64_t>(utcTicks, 0, rt::kMaxTicks));
    return std::to_string(static_cast<int64_t>(ticks | (kUtcKind << kKindShift)));
}

std::optional<DateStamp> unpackDateStamp(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int64_t packed = 0;
    const char* end = text.data() + text.size();
    // from_chars takes exactly an optional '-' and digits, and reports overflow.
    const auto [stop, error] = std::from_chars(text.data(), end, packed);
    // Comparing `stop` with `end` rejects trailing text: "12x" parses as 12 but stops at the x.
    if (error != std::errc() || stop != end) return std::nullopt;

    const auto bits = static_cast<uint64_t>(packed);
    const auto ticks = static_cast<int64_t>(bits & kTicksMask);
    if (ticks > rt::kMaxTicks) return std::nullopt;
    // The shift is unsigned, so a negative number yields 2 or 3 here and reads as Local.
    const uint64_t kindBits = bits >> kKindShift;
    const DateKind kind = kindBits == 0   ? DateKind::Unspecified
                          : kindBits == 1 ? DateKind::Utc
                                          : DateKind::Local;
    return DateStamp{ticks, kind};
}

int64_t dateStampUtcTicks(std::string_view text, const rt::Clock& clock) {
    const std::optional<DateStamp> stamp = unpackDateStamp(text);
    return stamp ? stamp->ticks : rt::utcTicksNow(clock);
}

bool storeDateStampNow(rt::Settings& settings, std::string_view key, const rt::Clock& clock) {
    return settings.setString(key, packUtcDateStamp(rt::utcTicksNow(clock)));
}

int64_t readDateStamp(const rt::Settings& settings, std::string_view key, const rt::Clock& clock) {
    return dateStampUtcTicks(settings.getString(key, ""), clock);
}

}  // namespace progress
