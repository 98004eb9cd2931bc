/*
 * Holds play while the game is away, as a small state machine. Pause and focus events lead to
 * hold(), which sets the controller's `held` flag and shows the card; update() then waits for a
 * press, counts down and clears the flag. show() is the one place that changes the state, so the
 * cover and cards always follow it.
 */
#include "puzzle/fair_clock.h"

#include <cmath>
#include <string>

#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"
#include "progress/play_options.h"
#include "puzzle/game_controller.h"

namespace play {

void FairClock::start() {
    // Read once here; when the option is off, hold() does nothing and the state stays Playing.
    enabled_ = progress::optionOn(runtime().settings(), progress::PlayOption::FairClock);
    show(State::Playing);
}

bool FairClock::away() const {
    return runtime().inBackground() || !runtime().hasFocus();
}

void FairClock::onApplicationPause(bool paused) {
    if (paused) hold();
}

void FairClock::onApplicationFocus(bool focused) {
    if (!focused) hold();
}

void FairClock::hold() {
    // Only a running clock is held: before the start and after the solve there is nothing to
    // be fair about.
    if (!enabled_ || !controller || !controller->isCounting) return;
    // A second event while Paused changes nothing, but leaving during the countdown goes back to
    // the card.
    if (state_ != State::Playing && state_ != State::CountingDown) return;
    controller->held = true;
    show(State::Paused);
}

void FairClock::playStarted() {
    // Events before the clock ran were ignored by hold(), so the absence is checked again here;
    // `isCounting` must already be set.
    if (away()) hold();
}

void FairClock::update() {
    if (!controller) return;
    if (state_ == State::Playing) return;
    // Presses don't count while the game is away.
    if (away()) {
        if (state_ == State::CountingDown) hold();
        return;
    }
    if (state_ == State::Paused) {
        const bool pressed =
            runtime().pointer().down || runtime().backPressed() || !runtime().keys().empty();
        if (!pressed) return;
        // Three steps of 0.7 make 2.1 seconds; `held` stays set until they have run out.
        countLeft_ = 3 * stepTime;
        show(State::CountingDown);
        return;
    }
    countLeft_ -= static_cast<float>(runtime().time().delta);
    if (countLeft_ <= 0) {
        controller->held = false;
        show(State::Playing);
        return;
    }
    // Rounding up shows 2 with 1.0 seconds left (1.0 / 0.7 is about 1.43) and never 0.
    if (count) count->text = std::to_string(static_cast<int>(std::ceil(countLeft_ / stepTime)));
}

void FairClock::show(State s) {
    state_ = s;
    const bool japanese = runtime().language() == rt::Language::Japanese;
    if (cover) cover->setActive(s != State::Playing);
    if (rt::Image* back = cover ? cover->get<rt::Image>() : nullptr) {
        // Restores the full colour first, or a pause during the countdown would keep the
        // see-through cover.
        back->color = coverColour;
        if (s == State::CountingDown) back->color.a = 0.25f;  // the board in view again
    }
    if (pauseCard) pauseCard->setActive(s == State::Paused);
    if (countCard) countCard->setActive(s == State::CountingDown);
    if (title) title->text = japanese ? "一時停止" : "Paused";
    if (note)
        note->text = japanese ? "タップするか　キーをおすと\nつづきから　あそべます"
                              : "Tap or press a key\nto play on";
    if (count && s == State::CountingDown) count->text = "3";
}

void FairClock::inspect(rt::Inspection& out) const {
    out.add("state", state_ == State::Playing  ? "playing"
                     : state_ == State::Paused ? "paused"
                                               : "countdown");
    out.add("enabled", enabled_);
}

}  // namespace play
