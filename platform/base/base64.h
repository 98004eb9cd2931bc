#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Standard Base64 (alphabet ending in '+' and '/', '=' padding, no line breaks).
std::string base64Encode(std::span<const uint8_t> bytes);

// Strict decoding: the length must be a multiple of four, only alphabet characters are
// allowed, padding ('=' or "==") only at the very end, and the unused bits of the last
// character must be zero, so every accepted text is exactly what base64Encode writes.
// Anything else gives nullopt.
std::optional<std::vector<uint8_t>> base64Decode(std::string_view text);

}  // namespace rt
