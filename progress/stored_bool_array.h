#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/base/settings.h"

namespace progress {

// Receives one error line, without a line break.
using LogSink = std::function<void(std::string_view)>;
// Writes the line and a line break to standard error.
void logToStderr(std::string_view line);

// The largest array stored or read. No stage list comes near it; a stored count above it can
// only be damage and would otherwise make a read allocate without bound.
inline constexpr int32_t kMaxBoolArrayEntries = 1'000'000;

// The saved layout of a boolean array: byte 0 is the marker 2, bytes 1-4 the entry count as a
// little-endian 32-bit integer, then the entries as bits, entry i in bit (i mod 8) of byte
// 5 + i / 8 (bit 0 the least significant), unused high bits of the last byte zero.
std::vector<uint8_t> encodeBoolArray(const std::vector<bool>& values);

// Stores the array as the Base64 text of its layout. Returns false, storing nothing, when
// the store refused the write or the array has more than kMaxBoolArrayEntries entries.
bool storeBoolArray(rt::Settings& settings, std::string_view key, const std::vector<bool>& values);

// The stored array. An absent key gives `defSize` entries equal to `def`. A value that cannot
// be a boolean array (not a string, not Base64, fewer than 5 bytes, a negative or too large
// count) logs "Corrupt preference file for <key>", one with the wrong marker logs
// "<key> is not a boolean array"; both read as an empty array and nothing is written back.
// A count above the stored bits is padded with false; one below them drops the extra bits.
std::vector<bool> readBoolArray(const rt::Settings& settings, std::string_view key, bool def,
                                int defSize, const LogSink& log = logToStderr);

// The mode's cleared flags with at least one entry per stage: entries missing from the
// stored array (stages added since, or a damaged value) read as not cleared. Entries beyond
// `stageCount` are kept, so writing the array back loses nothing.
std::vector<bool> readIsClear(const rt::Settings& settings, int mode, int stageCount,
                              const LogSink& log = logToStderr);

}  // namespace progress
