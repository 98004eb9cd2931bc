#pragma once
#include "platform/base/math.h"

// The colours the title, opening, how-to and settings screens share.
namespace title::palette {

inline constexpr rt::Color kInk{0.16f, 0.22f, 0.42f, 1};  // text
inline constexpr rt::Color kWhite{1, 1, 1, 1};
inline constexpr rt::Color kGreen{0.3f, 0.74f, 0.45f, 1};  // a slider's filled part

}  // namespace title::palette
