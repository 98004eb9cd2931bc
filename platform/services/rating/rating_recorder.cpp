/*
 * Plays the rating request from a script: requestRating stores the callback and publishes the
 * texts as a child object, answer stores the reply and removes that child, and the next update
 * delivers it. A stored callback marks the request as open, a stored reply marks it as waiting for
 * delivery. Both are emptied before the callback runs, so it may make a new request itself.
 */
#include "platform/services/rating/rating_recorder.h"

#include <utility>

#include "platform/core/runtime.h"
#include "platform/ui/ui.h"

namespace rt {

bool RatingRecorder::requestRating(const RatingContent& content,
                                   std::function<void(RatingAnswer)> onAnswer) {
    if (requestsDisabled() || isOpen() || answered_) return false;
    requests_.push_back(content);
    onAnswer_ = std::move(onAnswer);
    if (!onAnswer_) onAnswer_ = [](RatingAnswer) {};
    showRecord(&content);
    return true;
}

bool RatingRecorder::answer(RatingAnswer answer) {
    // A second answer before the next update is turned down, and the first one stands.
    if (!isOpen() || answered_) return false;
    answered_ = answer;
    showRecord(nullptr);
    return true;
}

void RatingRecorder::update() {
    if (!answered_) return;
    const RatingAnswer a = *std::exchange(answered_, std::nullopt);
    auto call = std::exchange(onAnswer_, nullptr);
    call(a);
}

void RatingRecorder::showRecord(const RatingContent* content) {
    // Removed immediately, so the name is free before a new record is created under it. A null
    // content stops after this removal.
    if (Object* old = object().find("RatingRequest")) runtime().destroyImmediate(*old);
    if (!content) return;
    Object& record = runtime().create("RatingRequest", &object());
    const std::pair<const char*, const std::string*> fields[] = {
        {"title", &content->title},
        {"message", &content->message},
        {"lowRatingMessage", &content->lowRatingMessage},
        {"highRatingMessage", &content->highRatingMessage},
        {"postponeButton", &content->postponeButton},
        {"refuseButton", &content->refuseButton},
        {"rateButton", &content->rateButton},
        {"cancelButton", &content->cancelButton},
        {"feedbackButton", &content->feedbackButton},
    };
    for (const auto& [name, text] : fields) runtime().create(name, &record).add<Label>(*text);
}

RatingRecorder& installRatingRecorder(Runtime& runtime) {
    Object& o = runtime.create("RatingService");
    runtime.dontDestroyOnLoad(o);
    return o.add<RatingRecorder>();
}

}  // namespace rt
