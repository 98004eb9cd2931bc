#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/services/rating/rating.h"

namespace rt {

// The rating service of headless runs: it records every request and waits for a scripted
// answer. While a request is open, the child object "RatingRequest" carries its nine texts as
// labels named after the fields ("title", "message", ...), so a dump shows what was asked.
class RatingRecorder final : public Cloneable<RatingRecorder, RatingService> {
  public:
    bool requestRating(const RatingContent& content,
                       std::function<void(RatingAnswer)> onAnswer) override;
    // Answers the open request; the caller hears it on the next frame. False when none is open.
    bool answer(RatingAnswer answer);
    bool isOpen() const { return static_cast<bool>(onAnswer_); }
    // Every request that showed, oldest first.
    const std::vector<RatingContent>& requests() const { return requests_; }

    void update() override;

  private:
    void showRecord(const RatingContent* content);
    std::vector<RatingContent> requests_;
    std::function<void(RatingAnswer)> onAnswer_;
    std::optional<RatingAnswer> answered_;
};

// A persistent object "RatingService" with a recorder.
RatingRecorder& installRatingRecorder(Runtime& runtime);

}  // namespace rt
