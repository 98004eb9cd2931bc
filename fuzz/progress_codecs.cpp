// The encodings of saved progress under arbitrary input: Base64, stored boolean arrays and
// date stamps, as a damaged or hand-edited store may hold them.
//
// Input: the first byte picks what the rest is read as.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/targets.h"
#include "platform/base/base64.h"
#include "platform/base/clock.h"
#include "platform/base/settings.h"
#include "progress/date_stamp.h"
#include "progress/stored_bool_array.h"

namespace fuzz {
namespace {

// Takes the input both ways: first as Base64 to decode, then as raw bytes to encode.
void base64(std::string_view text) {
    // Whatever is accepted is exactly what encoding writes; whatever is written is accepted.
    if (const auto bytes = rt::base64Decode(text)) {
        // This demands a strict decoder. "QR==" carries stray bits in its last character and would
        // come back as "QQ==", so it has to be refused.
        require(rt::base64Encode(*bytes) == text, "accepted Base64 is what encoding writes");
    }
    const std::vector<uint8_t> raw(text.begin(), text.end());
    const std::string encoded = rt::base64Encode(raw);
    // Four bytes give (4 + 2) / 3 * 4 = 8 characters, and no bytes give an empty text.
    require(encoded.size() % 4 == 0 && encoded.size() == (raw.size() + 2) / 3 * 4,
            "Base64 of n bytes is 4 characters per 3 bytes, padded");
    const auto back = rt::base64Decode(encoded);
    require(back && *back == raw, "Base64 decodes back to its bytes");
}

void storedArrayText(std::string_view text) {
    // A stored value as found: reading never fails, and a readable one writes back the same.
    auto store = rt::makeMemorySettings();
    store->setString("ISCLEAR1", text);
    int logged = 0;
    // Counts the error lines, which is how the checks below tell a readable value from a damaged
    // one.
    const auto sink = [&](std::string_view) { ++logged; };
    const std::vector<bool> read = progress::readBoolArray(*store, "ISCLEAR1", true, 5, sink);
    require(logged <= 1, "at most one error line per read");
    require(read.size() <= static_cast<size_t>(progress::kMaxBoolArrayEntries),
            "a read stays within the largest array");
    // After an error the array does not come from the stored text, so only a clean read has to
    // survive the round trip.
    if (logged == 0) {
        auto again = rt::makeMemorySettings();
        require(progress::storeBoolArray(*again, "k", read), "a read array can be stored");
        require(progress::readBoolArray(*again, "k", false, 0, sink) == read,
                "a stored array reads back the same");
    }
    // Reads the same untouched store again, so damaged text must still give at least the 40 flags
    // asked for.
    const std::vector<bool> cleared = progress::readIsClear(*store, 0, 40, sink);
    require(cleared.size() >= 40, "the cleared flags have an entry for every stage");
}

void boolArray(std::string_view bits) {
    std::vector<bool> values;
    for (const char c : bits) {
        // Lowest bit first: the byte 0x05 gives true, false, true and then five times false.
        for (int b = 0; b < 8; ++b) values.push_back((static_cast<uint8_t>(c) >> b & 1) != 0);
    }
    // Drops 0 to 7 entries so that lengths between whole bytes occur too. Two bytes, the first
    // being 3, give 16 - 3 = 13 flags; a non-empty input has at least 8, so the size cannot go
    // below zero.
    if (!bits.empty()) values.resize(values.size() - static_cast<uint8_t>(bits[0]) % 8);
    const std::vector<uint8_t> layout = progress::encodeBoolArray(values);
    // 13 flags take 5 + 20 / 8 = 7 bytes, and an empty array takes 5.
    require(layout.size() == 5 + (values.size() + 7) / 8, "the layout is 5 + (n + 7) / 8 bytes");
    require(layout[0] == 2, "the layout starts with the marker 2");
    auto store = rt::makeMemorySettings();
    require(progress::storeBoolArray(*store, "ISCLEAR2", values), "an array is stored");
    // Any error line fails the run here, as the value was written by storeBoolArray itself.
    const auto never = [](std::string_view) { require(false, "a stored array reads cleanly"); };
    require(progress::readBoolArray(*store, "ISCLEAR2", false, 0, never) == values,
            "a stored array reads back the same");
}

void dateStamp(std::string_view text) {
    // The clock must stand still: the "now" inside dateStampUtcTicks and the one it is compared
    // with have to be the same tick.
    const rt::FixedClock clock(1'600'000'000'000'000);
    const auto stamp = progress::unpackDateStamp(text);
    const int64_t ticks = progress::dateStampUtcTicks(text, clock);
    if (!stamp) {
        require(ticks == rt::utcTicksNow(clock), "an unusable stamp reads as now");
        return;
    }
    require(stamp->ticks >= 0 && stamp->ticks <= rt::kMaxTicks, "ticks stay in range");
    require(ticks == stamp->ticks, "a usable stamp reads as its ticks");
    // Only the ticks have to survive. The original kind is not compared, because the new stamp is
    // packed as UTC.
    const auto again = progress::unpackDateStamp(progress::packUtcDateStamp(stamp->ticks));
    require(again && again->ticks == stamp->ticks && again->kind == progress::DateKind::Utc,
            "packing a stamp's ticks unpacks to the same UTC moment");
}

}  // namespace

int progressCodecs(const uint8_t* data, size_t size) {
    // Without a first byte there is nothing to choose by, and size - 1 would wrap round.
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The remainder accepts any first byte: 7 leaves 3 and goes to the date stamps.
    switch (data[0] % 4) {
        case 0:
            base64(rest);
            break;
        case 1:
            storedArrayText(rest);
            break;
        case 2:
            // 4,096 bytes make at most 32,768 flags, which bounds the work and the array that
            // storeBoolArray is required to accept.
            boolArray(rest.substr(0, 4096));
            break;
        default:
            dateStamp(rest);
            break;
    }
    return 0;
}

}  // namespace fuzz
