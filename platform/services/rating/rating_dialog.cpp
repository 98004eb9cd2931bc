/*
 * Draws the rating request as a canvas of labels and buttons and turns the presses into a single
 * answer. requestRating stores the callback and the texts and has build create the objects;
 * chooseStars then reveals the row of buttons that suits the stars, and finish removes the canvas,
 * opens a link where the answer has one and passes the answer on. The weak pointer to the canvas
 * doubles as the open flag, so a canvas destroyed from elsewhere also counts as closed.
 */
#include "platform/services/rating/rating_dialog.h"

#include <cstdio>
#include <utility>

#include "platform/core/device.h"
#include "platform/core/runtime.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"

namespace rt {
namespace {

// The star row in build is centred on index 2, so another number of stars needs another offset
// there.
constexpr int kStars = 5;
constexpr int kDialogSortOrder = 1000;  // above every scene canvas

Object& textButton(Runtime& rt, const std::string& name, Object& parent,
                   const RatingDialogStyle& style, Color tint, Vec2 at, const std::string& text,
                   std::function<void()> onClick) {
    Object& b = kit::button(rt, name, parent, style.buttonPicture, tint, {210, 72}, {0.5f, 0.5f},
                            at, std::move(onClick));
    // The caption is a child of the button and 20 by 8 units smaller, which keeps the words off
    // the picture's edge.
    Object& caption = kit::label(rt, name + "Text", b, text, 24, {190, 64});
    caption.get<Label>()->color = {1, 1, 1, 1};
    return b;
}

}  // namespace

bool RatingDialog::isOpen() const {
    return !canvas_.expired();
}

bool RatingDialog::requestRating(const RatingContent& content,
                                 std::function<void(RatingAnswer)> onAnswer) {
    // Returning before anything is stored leaves the callback and texts of an open request
    // untouched.
    if (requestsDisabled() || isOpen()) return false;
    onAnswer_ = std::move(onAnswer);
    stars_ = 0;
    // Kept beyond build because chooseStars needs the low and high messages later, and finish the
    // title for the mail's subject.
    content_ = content;
    build(content);
    return true;
}

void RatingDialog::build(const RatingContent& content) {
    Runtime& rt = runtime();
    Object& canvas = kit::canvas(rt, "RatingDialog");
    canvas.get<Canvas>()->sortOrder = kDialogSortOrder;
    canvas_ = canvas.weak();
    kit::fullScreen(rt, "RatingDimmer", canvas, "", {0, 0, 0, 0.55f});  // holds every press

    // Everything keeps a margin inside the panel picture's frame line (8 % of its size in).
    Object& panel = kit::uiObject(rt, "RatingPanel", canvas, {580, 660});
    panel.add<Image>(style.panelPicture);
    Object& title =
        kit::label(rt, "RatingTitle", panel, content.title, 32, {460, 56}, {0.5f, 0.5f}, {0, 232});
    title.get<Label>()->bold = true;
    kit::label(rt, "RatingMessage", panel, content.message, 24, {460, 90}, {0.5f, 0.5f}, {0, 168});
    // The stars sit 96 units apart around the middle: i = 0 lands at x = -192, i = 2 at 0 and i =
    // 4 at 192, with 12 units between pictures 84 wide. The object names count from 1, and
    // chooseStars finds the stars by those names.
    for (int i = 0; i < kStars; ++i) {
        kit::button(rt, "Star" + std::to_string(i + 1), panel, style.starPicture, style.starOff,
                    {84, 84}, {0.5f, 0.5f}, {static_cast<float>(i - 2) * 96, 95},
                    [this, i] { chooseStars(i + 1); });
    }

    // Shown once stars are chosen: the low or high message with its two buttons.
    Object& choice = kit::uiObject(rt, "RatingChoice", panel, {520, 200}, {0.5f, 0.5f}, {0, -40});
    kit::label(rt, "RatingChoiceMessage", choice, "", 24, {460, 70}, {0.5f, 0.5f}, {0, 45});
    // The feedback and rate buttons share one position; chooseStars activates exactly one of them
    // before the row appears.
    textButton(rt, "FeedbackButton", choice, style, style.buttonTint, {-115, -35},
               content.feedbackButton, [this] { finish(RatingAnswer::Feedback); });
    textButton(rt, "RateButton", choice, style, style.rateTint, {-115, -35}, content.rateButton,
               [this] { finish(RatingAnswer::Rate); });
    textButton(rt, "CancelButton", choice, style, style.buttonTint, {115, -35},
               content.cancelButton, [this] { finish(RatingAnswer::Postpone); });
    choice.setActive(false);

    textButton(rt, "PostponeButton", panel, style, style.buttonTint, {-115, -220},
               content.postponeButton, [this] { finish(RatingAnswer::Postpone); });
    textButton(rt, "RefuseButton", panel, style, style.buttonTint, {115, -220},
               content.refuseButton, [this] { finish(RatingAnswer::Refuse); });
}

// Can run again while the dialog is open, so it sets every star and both buttons anew instead of
// only adding to them. Going from 5 stars to 2 turns three stars off again and swaps the rate
// button for the feedback button. The objects are looked up by the names build gave them, so a
// renamed one must change in both places.
void RatingDialog::chooseStars(int n) {
    Object* canvas = canvas_.lock().get();
    // Without a canvas there is nothing to recolour, and the number of stars stays as it was.
    if (!canvas) return;
    stars_ = n;
    Object* panel = canvas->find("RatingPanel");
    for (int i = 0; i < kStars; ++i)
        if (Object* star = panel->find("Star" + std::to_string(i + 1)))
            star->get<Image>()->color = i < n ? style.starOn : style.starOff;
    Object* choice = panel->find("RatingChoice");
    const bool high = n >= 4;
    choice->find("RatingChoiceMessage")->get<Label>()->text =
        high ? content_.highRatingMessage : content_.lowRatingMessage;
    choice->find("RateButton")->setActive(high);
    choice->find("FeedbackButton")->setActive(!high);
    choice->setActive(true);
}

void RatingDialog::finish(RatingAnswer answer) {
    if (auto canvas = canvas_.lock()) runtime().destroy(*canvas);
    // Makes isOpen false from here on, however long the destroyed canvas itself lingers.
    canvas_.reset();
    // A function set in the member wins over the runtime's own opener. The rt:: is needed because
    // the member of the same name hides the free function.
    const auto open = openUrl ? openUrl : [](std::string_view url) { return rt::openUrl(url); };
    // An empty address only skips the link; the answer is still delivered below.
    if (answer == RatingAnswer::Rate && !style.storeUrl.empty()) open(style.storeUrl);
    if (answer == RatingAnswer::Feedback && !style.feedbackAddress.empty())
        open(feedbackMailUrl(style.feedbackAddress, content_.title));
    // Emptying the member first means the answer is delivered once, and a request made from inside
    // the callback can store its own. The zero-delay invoke keeps the callback out of the button
    // press that led here.
    auto call = std::exchange(onAnswer_, nullptr);
    if (call) invoke(0, [call = std::move(call), answer] { call(answer); });
}

std::string feedbackMailUrl(std::string_view address, std::string_view subject) {
    std::string url = "mailto:";
    url += address;
    url += "?subject=";
    for (const char c : subject) {
        // A plain char may be signed, and a negative value would print as more than two hex
        // digits. As unsigned, a space becomes %20 and the UTF-8 bytes C3 A9 become %C3%A9.
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                           (u >= '0' && u <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            url += c;
        } else {
            // Room for the percent sign, two digits and the terminating zero.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", u);
            url += buf;
        }
    }
    return url;
}

RatingDialog& installRatingDialog(Runtime& runtime, RatingDialogStyle style) {
    Object& o = runtime.create("RatingService");
    // The service object outlives scene changes, while the canvas it opens belongs to the scene of
    // that moment.
    runtime.dontDestroyOnLoad(o);
    return o.add<RatingDialog>(std::move(style));
}

}  // namespace rt
