/*
 * Converts between bytes and Base64 text, with both directions driven by one alphabet string.
 * Encoding indexes that string, while decoding looks characters up in a reverse table built from
 * it at compile time, so the two can't drift apart. The decoder gives up at the first bad
 * character and returns no partial result.
 */
#include "platform/base/base64.h"

#include <array>

namespace rt {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kInvalid = -1;

constexpr std::array<int8_t, 256> makeDecodeTable() {
    std::array<int8_t, 256> table{};
    table.fill(kInvalid);
    for (size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    }
    return table;
}
constexpr std::array<int8_t, 256> kDecode = makeDecodeTable();

}  // namespace

std::string base64Encode(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes make one 24-bit group, cut into four 6-bit indexes: "Man" is 0x4D616E,
        // giving 19, 22, 5, 46 and so "TWFu".
        const uint32_t group =
            (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += kAlphabet[(group >> 6) & 63];
        out += kAlphabet[group & 63];
    }
    const size_t rest = bytes.size() - i;
    // A lone byte fills the first index and two bits of the second, the rest being zero: "M"
    // becomes "TQ==".
    if (rest == 1) {
        const uint32_t group = uint32_t{bytes[i]} << 16;
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const uint32_t group = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += kAlphabet[(group >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    if (padding == 1 && text.back() != '=') return std::nullopt;  // "x=" followed by a letter

    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    const size_t dataChars = text.size() - padding;
    uint32_t group = 0;
    int bits = 0;
    for (size_t i = 0; i < dataChars; ++i) {
        // The cast keeps a negative char from indexing before the table. An '=' among the data
        // characters maps to kInvalid, so "====" is refused here.
        const int8_t value = kDecode[static_cast<uint8_t>(text[i])];
        if (value == kInvalid) return std::nullopt;
        group = (group << 6) | static_cast<uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>(group >> bits));
            // Dropping the bits already written leaves only the unused ones, which the check after
            // the loop relies on: "TR==" leaves 0001 and is refused.
            group &= (1u << bits) - 1;
        }
    }
    // Left-over bits of the last character must be zero (canonical form).
    if (group != 0) return std::nullopt;
    return out;
}

}  // namespace rt
