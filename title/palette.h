#pragma once
#include "platform/base/math.h"

// The colours the title, opening, how-to and settings screens share.
namespace title::palette {

inline constexpr rt::Color kInk{0.16f, 0.22f, 0.42f, 1};  // text
inline constexpr rt::Color kWhite{1, 1, 1, 1};
inline constexpr rt::Color kOkButton{0.35f, 0.6f, 0.9f, 1};   // the OK of a card
inline constexpr rt::Color kTurnBlue{0.33f, 0.6f, 0.92f, 1};  // the turning mode
inline constexpr rt::Color kGreen{0.3f, 0.74f, 0.45f, 1};     // the exchange mode; a switch on
inline constexpr rt::Color kGrey{0.62f, 0.64f, 0.7f, 1};      // a switch off

}  // namespace title::palette
