/*
 * Switches rating requests off through one integer setting, which counts as not disabled until it
 * is written, and finds the runtime's first rating service, or null when there is none.
 */
#include "platform/rating.h"

#include "platform/runtime.h"
#include "platform/settings.h"

namespace rt {

void RatingService::disableRatingRequests() {
    runtime().settings().setInt(kDisabledKey, 1);
}

bool RatingService::requestsDisabled() const {
    return runtime().settings().getInt(kDisabledKey, 0) != 0;
}

RatingService* findRatingService(const Runtime& runtime) {
    const std::vector<RatingService*> all = runtime.findAll<RatingService>();
    return all.empty() ? nullptr : all.front();
}

}  // namespace rt
