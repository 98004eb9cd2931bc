// Asking the player to rate the app: the store's review dialog on a phone, a dialog drawn by the
// runtime on a desktop, a recorder in headless runs. Every implementation keeps the same rules:
// a refusal switches requests off for good (kept in the settings store under a key of the
// runtime's own), anything else lets the next request show again, and the answer reaches the
// caller on the main loop, never inside requestRating.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/behaviour.h"

namespace rt {

class Runtime;

enum class RatingAnswer { Refuse = 0, Postpone = 1, Feedback = 2, Rate = 3 };

// The dialog's texts, in the order the store dialogs take them.
struct RatingContent {
    std::string title, message, lowRatingMessage, highRatingMessage;
    std::string postponeButton, refuseButton, rateButton, cancelButton, feedbackButton;
};

class RatingService : public Behaviour {
  public:
    // Shows the request unless requests are switched off; returns whether it showed. A request
    // made while one is open replaces nothing and returns false.
    virtual bool requestRating(const RatingContent& content,
                               std::function<void(RatingAnswer)> onAnswer) = 0;
    // Later requests show nothing, in this run and every later one.
    void disableRatingRequests();
    bool requestsDisabled() const;

    static constexpr std::string_view kDisabledKey = "rt.rating.disabled";
};

}  // namespace rt
