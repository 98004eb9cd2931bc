// The one rating request, after the third page of the turning mode; a refusal ends it for good.
#include "platform/services/rating/rating.h"

#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "select/currency_texts.h"
#include "select/select_manager.h"

namespace selection {

void SelectManager::ShowRequestRating() {
    rt::RatingService* service = runtime().service<rt::RatingService>();
    if (!service) return;
    // The answer may come after the screen has gone (a phone's store dialog outlives the scene): it
    // reaches this screen only while it lives.
    auto alive = object().weak();
    rt::Runtime* rt = &runtime();
    service->requestRating(currency::ratingContent(runtime().language()),
                           [this, alive, rt](rt::RatingAnswer answer) {
                               if (!alive.expired()) {
                                   RatingCallback(static_cast<int>(answer));
                               } else if (answer == rt::RatingAnswer::Refuse) {
                                   // A refusal counts even when the screen has gone meanwhile.
                                   if (rt::RatingService* s = rt->service<rt::RatingService>())
                                       s->disableRatingRequests();
                               }
                           });
}

void SelectManager::RatingCallback(int action) {
    if (action != static_cast<int>(rt::RatingAnswer::Refuse)) return;
    if (rt::RatingService* service = runtime().service<rt::RatingService>())
        service->disableRatingRequests();
}

}  // namespace selection
