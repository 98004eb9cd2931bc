#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/clock.h"
#include "platform/base/settings.h"

// The saved date-time stamp ("LASTDATETIME"): the decimal text of a signed 64-bit integer
// whose bits 0-61 count 100 ns ticks since 0001-01-01 00:00:00 and whose bits 62-63 tell the
// kind of time (01 UTC; 00 unspecified and 10/11 local are read but never written).
namespace progress {

enum class DateKind { Unspecified, Utc, Local };

struct DateStamp {
    int64_t ticks = 0;  // 0 .. rt::kMaxTicks
    DateKind kind = DateKind::Utc;
};

// The text for a UTC moment given in ticks: ticks + 2^62. Ticks outside 0 .. rt::kMaxTicks
// are clamped to that range.
std::string packUtcDateStamp(int64_t utcTicks);

// Strict reading: an optional minus sign and decimal digits, nothing else (no blanks, no
// plus sign), within the 64-bit range and with ticks up to rt::kMaxTicks. Anything else is
// nullopt.
std::optional<DateStamp> unpackDateStamp(std::string_view text);

// The moment a stamp stands for, in UTC ticks; an empty or unusable text stands for now.
// Local stamps hold UTC ticks already, and unspecified ones are taken as UTC.
int64_t dateStampUtcTicks(std::string_view text, const rt::Clock& clock);

// Stores the clock's current UTC time under `key`; false when the store refused it.
bool storeDateStampNow(rt::Settings& settings, std::string_view key, const rt::Clock& clock);

// The stamp stored under `key` in UTC ticks; absent, empty or unusable reads as now.
int64_t readDateStamp(const rt::Settings& settings, std::string_view key, const rt::Clock& clock);

}  // namespace progress
