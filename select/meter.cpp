// The mode meter after a page unlock, the message window, the new-mode message and the
// mode-clear picture.
#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"
#include "select/currency_rules.h"
#include "select/currency_scene.h"
#include "select/currency_texts.h"
#include "select/select_manager.h"

namespace selection {

using currency::labelOf;

namespace {

rt::Slider* sliderOf(rt::Object* o) {
    return o ? o->get<rt::Slider>() : nullptr;
}

}  // namespace

// With a limit of 20, unlocked page 21 leads to the end-of-mode meter, while page 20 still leads
// to the next-mode one.
void SelectManager::ShowMeter() {
    if (unlockedPageLimit < unlockedPage)
        ShowMeterToEnd();
    else
        ShowMeterToMode();
}

// Both meters: the caption, the meter set to where it stood and filled after 0.5 s, and the
// window, shorter when the meter reaches its end and something follows.
void SelectManager::showMeterPlan(const std::string& caption, void (SelectManager::*finale)(),
                                  const char* finaleName) {
    const currency::MeterPlan plan = currency::meterPlan(unlockedPage, unlockedPageLimit, pageNum);
    currency::setActive(messText2, true);
    if (rt::Label* l = labelOf(messText2)) l->text = caption;
    if (rt::Slider* s = sliderOf(meter)) {
        // The old level is set at once because the fill starts only after 0.5 s, when the window
        // has faded in; until then the meter shows where it stood.
        s->set(plan.from);
        runtime()
            .tweens()
            .value(
                plan.from, plan.to, 1, [s](float v) { s->set(v); }, meter)
            .setDelay(0.5f);
    }
    ShowMessageWindow(plan.windowTime);
    // The fill is done at 1.5 s and the finale follows at 4 s. ShowNewModeMessage reuses
    // messWindow, so the first window must have faded out by then, or its completion would switch
    // off the new text.
    if (plan.finale)
        invoke(
            4, [this, finale] { (this->*finale)(); }, finaleName);
}

void SelectManager::ShowMeterToMode() {
    showMeterPlan(currency::toNextModeCaption(runtime().language()),
                  &SelectManager::ShowNewModeMessage, "ShowNewModeMessage");
}

void SelectManager::ShowMeterToEnd() {
    showMeterPlan(currency::toEndOfModeCaption(runtime().language()),
                  &SelectManager::ShowModeClearMessage, "ShowModeClearMessage");
}

// Callers switch on and fill their text first. The time runs from the call and includes the 0.5 s
// fade-in, so ShowMessage's 8 leaves 7.5 s at full strength.
void SelectManager::ShowMessageWindow(float time) {
    runtime().audio().playOneShot(alert, 1);
    if (!messWindow) return;
    messWindow->setActive(true);
    rt::CanvasGroup* group = messWindow->get<rt::CanvasGroup>();
    if (!group) return;
    runtime().tweens().fade(*group, 1, 0.5f);
    runtime()
        .tweens()
        .fade(*group, 0, currency::windowFadeOut(time))
        .setDelay(time)
        .onComplete([this] {
            // Both texts go off with the window, so the next message does not appear together with
            // the previous one.
            currency::setActive(messWindow, false);
            currency::setActive(messText, false);
            currency::setActive(messText2, false);
        });
}

void SelectManager::ShowMessage(const std::string& mes) {
    currency::setActive(messText, true);
    if (rt::Label* l = labelOf(messText)) l->text = mes;
    ShowMessageWindow(8);
}

void SelectManager::ShowNewModeMessage() {
    ShowMessage(currency::newModeMessage(runtime().language()));
    EmphasisTitleButton();
}

void SelectManager::EmphasisTitleButton() {
    if (!titleButton) return;
    runtime().tweens().punchScale(*titleButton, {0.1f, 0.1f, 0}, 5, 2, 0).setLoops(3).setDelay(1);
}

void SelectManager::ShowModeClearMessage() {
    runtime().audio().playOneShot(shine2, 1);
    if (!ClearMessPrefab) return;
    rt::Object& picture = runtime().instantiate(*ClearMessPrefab, UIRoot);
    // Only mode 1 replaces the picture; other modes keep the one in the prefab.
    if (gameMode == 1)
        if (rt::Image* img = currency::imageOf(&picture, "Image")) img->picture = "ED/ClearB";
    rt::CanvasGroup* group = picture.get<rt::CanvasGroup>();
    // Without a group there is nothing to fade, so the picture is simply removed after 13 s. With
    // one it fades in over 2 s, starts to fade out at 8 s and is destroyed at 11 s.
    if (!group) {
        runtime().destroy(picture, 13);
        return;
    }
    runtime().tweens().fade(*group, 1, 2);
    auto self = picture.weak();
    runtime().tweens().fade(*group, 0, 3).setDelay(8).onComplete([this, self] {
        if (auto p = self.lock()) runtime().destroy(*p);
    });
}

}  // namespace selection
