#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/math.h"
#include "platform/services/rating/rating.h"

namespace rt {

class Object;

// How the desktop dialog looks and where its answers lead (values of the app).
struct RatingDialogStyle {
    std::string panelPicture;                 // behind the whole dialog
    std::string buttonPicture;                // every button
    std::string starPicture;                  // one star, tinted
    Color buttonTint{0.27f, 0.5f, 0.82f, 1};  // white captions read on both
    Color rateTint{0.8f, 0.4f, 0.1f, 1};
    Color starOn{1.0f, 0.82f, 0.2f, 1};
    Color starOff{0.72f, 0.72f, 0.76f, 1};
    std::string storeUrl;         // opened by the rate button
    std::string feedbackAddress;  // the feedback button writes to it (mailto:)
};

// The rating request of a desktop, drawn by the runtime over every scene: the title and the
// message, five stars, and the postpone and refuse buttons. One to three stars show the
// low-rating message with the feedback and cancel buttons, four or five the high-rating
// message with the rate and cancel buttons. Rate opens the store page, feedback a mail to the
// feedback address; cancel answers as postpone. The dialog belongs to the scene it opened in.
class RatingDialog final : public Cloneable<RatingDialog, RatingService> {
  public:
    RatingDialog() = default;
    explicit RatingDialog(RatingDialogStyle style) : style(std::move(style)) {}

    bool requestRating(const RatingContent& content,
                       std::function<void(RatingAnswer)> onAnswer) override;
    bool isOpen() const;
    // The stars chosen so far (0 until one is pressed).
    int stars() const { return stars_; }

    RatingDialogStyle style;
    // Opens rate and feedback links; tests replace it.
    std::function<bool(std::string_view)> openUrl;

  private:
    void build(const RatingContent& content);
    void chooseStars(int n);
    void finish(RatingAnswer answer);

    std::weak_ptr<Object> canvas_;
    std::function<void(RatingAnswer)> onAnswer_;
    RatingContent content_;
    int stars_ = 0;
};

// The mail link of the feedback button: the address with the title as its subject.
std::string feedbackMailUrl(std::string_view address, std::string_view subject);

// A persistent object "RatingService" with the desktop dialog.
RatingDialog& installRatingDialog(Runtime& runtime, RatingDialogStyle style);

}  // namespace rt
