// The select screen's currency and message texts, in Japanese and English.
#pragma once
#include <string>

#include "platform/core/device.h"
#include "platform/services/rating/rating.h"

namespace selection::currency {

// The reward button's two-line label.
std::string rewardButtonText(rt::Language language);
// The meter captions and the new-mode message (their blanks belong to the texts).
std::string toNextModeCaption(rt::Language language);
std::string toEndOfModeCaption(rt::Language language);
std::string newModeMessage(rt::Language language);
// What the rating request asks, in the order of the store dialog.
rt::RatingContent ratingContent(rt::Language language);

}  // namespace selection::currency
