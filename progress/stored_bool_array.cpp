/*
 * Packs boolean arrays into a marked, counted bit layout, stores them as Base64 text and checks
 * that layout again on reading. readIsClear builds on readBoolArray and lengthens a short result
 * to the stage list, so a damaged value ends up as all stages not cleared.
 */
#include "progress/stored_bool_array.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>

#include "platform/base/base64.h"
#include "progress/keys.h"

namespace progress {
namespace {

constexpr uint8_t kBoolArrayMarker = 2;
constexpr size_t kHeaderSize = 5;

std::vector<bool> corrupt(std::string_view key, const LogSink& log) {
    log("Corrupt preference file for " + std::string(key));
    return {};
}

}  // namespace

void logToStderr(std::string_view line) {
    std::cerr << line << '\n';
}

std::vector<uint8_t> encodeBoolArray(const std::vector<bool>& values) {
    const auto count = static_cast<uint32_t>(values.size());
    // Adding 7 rounds up to whole bytes: 10 entries need 2 bytes of bits, 7 bytes with the header.
    std::vector<uint8_t> bytes(kHeaderSize + (values.size() + 7) / 8, 0);
    bytes[0] = kBoolArrayMarker;
    // Byte by byte, so the order is little-endian on every device.
    for (int i = 0; i < 4; ++i) bytes[1 + i] = static_cast<uint8_t>(count >> (8 * i));
    for (size_t i = 0; i < values.size(); ++i) {
        // Entry 9 lands in bit 1 of byte 6.
        if (values[i]) bytes[kHeaderSize + i / 8] |= static_cast<uint8_t>(1u << (i % 8));
    }
    return bytes;
}

bool storeBoolArray(rt::Settings& settings, std::string_view key, const std::vector<bool>& values) {
    // Checked before encoding, because readBoolArray would reject a longer array as corrupt.
    if (values.size() > static_cast<size_t>(kMaxBoolArrayEntries)) return false;
    return settings.setString(key, rt::base64Encode(encodeBoolArray(values)));
}

std::vector<bool> readBoolArray(const rt::Settings& settings, std::string_view key, bool def,
                                int defSize, const LogSink& log) {
    if (!settings.hasKey(key))
        return std::vector<bool>(static_cast<size_t>(std::max(defSize, 0)), def);

    const std::optional<std::vector<uint8_t>> decoded =
        rt::base64Decode(settings.getString(key, ""));
    // The size test must precede the header reads below, which index bytes 0 to 4 unchecked.
    if (!decoded || decoded->size() < kHeaderSize) return corrupt(key, log);
    const std::vector<uint8_t>& bytes = *decoded;
    if (bytes[0] != kBoolArrayMarker) {
        log(std::string(key) + " is not a boolean array");
        return {};
    }
    uint32_t rawCount = 0;
    for (int i = 0; i < 4; ++i) rawCount |= uint32_t{bytes[1 + i]} << (8 * i);
    const auto count = static_cast<int32_t>(rawCount);
    // A raw count of 2^31 or more has become negative in the cast. This test comes before the
    // allocation, so a damaged count cannot size the vector.
    if (count < 0 || count > kMaxBoolArrayEntries) return corrupt(key, log);

    std::vector<bool> values(static_cast<size_t>(count), false);
    const size_t storedBits = (bytes.size() - kHeaderSize) * 8;
    // Both bounds matter: the count may claim more entries than there are bits, and the last byte
    // may hold more bits than entries.
    for (size_t i = 0; i < values.size() && i < storedBits; ++i) {
        values[i] = (bytes[kHeaderSize + i / 8] >> (i % 8)) & 1;
    }
    return values;
}

std::vector<bool> readIsClear(const rt::Settings& settings, int mode, int stageCount,
                              const LogSink& log) {
    std::vector<bool> cleared = readBoolArray(settings, isClearKey(mode), false, stageCount, log);
    // Only a shorter array is resized, since resizing a longer one would cut off its extra
    // entries.
    if (stageCount > 0 && cleared.size() < static_cast<size_t>(stageCount)) {
        cleared.resize(static_cast<size_t>(stageCount), false);
    }
    return cleared;
}

}  // namespace progress
