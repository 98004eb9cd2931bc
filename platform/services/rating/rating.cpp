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

RatingService* findRatingService(const Runtime& runtime) {
    const std::vector<RatingService*> all = runtime.findAll<RatingService>();
    return all.empty() ? nullptr : all.front();
}

}  // namespace rt
