/*
 * The switch is an integer in the runtime's settings; a key that was never written reads as 0,
 * which leaves requests allowed.
 */
#include "platform/services/rating/rating.h"

#include "platform/base/settings.h"
#include "platform/core/runtime.h"

namespace rt {

void RatingService::disableRatingRequests() {
    runtime().settings().setInt(kDisabledKey, 1);
}

bool RatingService::requestsDisabled() const {
    return runtime().settings().getInt(kDisabledKey, 0) != 0;
}

}  // namespace rt
