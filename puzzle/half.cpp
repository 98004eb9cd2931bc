/*
 * Shows on each half whether the board counts it as matched, and pulses when a match is new.
 * CheckHalf asks the controller for the state, sets the colour and starts ScaleAnim; contactEnded
 * clears the remembered match so that the next check can pulse again.
 */
#include "puzzle/half.h"

#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/scene/sprite.h"
#include "platform/tween/tween.h"
#include "puzzle/game_controller.h"
#include "puzzle/tile.h"

namespace play {

namespace {
constexpr rt::Color kMatched{0.5f, 0.5f, 0.5f, 1};
constexpr rt::Color kPulse{0.8f, 0.8f, 0.8f, 1};
}  // namespace

void Half::start() {
    sparkPrefab = runtime().resources().loadTemplate("sparkPrefab");
}

void Half::awake() {
    sprite_ = object().get<rt::Sprite>();
    // The parent is the slot and its parent the tile, so the half must already be hung in its slot
    // when it wakes.
    const rt::Object* slot = object().parent();
    tile_ = slot && slot->parent() ? slot->parent()->get<Tile>() : nullptr;
    slot_ = slot ? slot->siblingIndex() : -1;
}

Tile* Half::tile() const {
    return tile_;
}

int Half::slotIndex() const {
    return slot_;
}

void Half::CheckHalf(bool neesAnim) {
    // Keeping the last result limits the pulse to a change: a half matched in two checks running
    // has preGood true in the second and stays still.
    preGood = good;
    good = false;
    free = true;
    rt::Sprite* s = sprite();
    if (s) s->color = {kMatched.r, kMatched.g, kMatched.b, fadeAlpha};

    // The board decides; the half only shows it.
    const GameController* gc = GameController::data;
    const GameController::HalfState state = gc ? gc->halfState(*this) : GameController::HalfState{};
    if (state.free) return;
    free = false;
    if (state.matched) {
        good = true;
        if (s) s->color = kMatched;
        if (!preGood && neesAnim) ScaleAnim();
    }
}

void Half::ScaleAnim() {
    isAnimeting = true;
    if (sparkPrefab) runtime().instantiate(*sparkPrefab, object().position(), rt::Quat{});
    if (GameController::data) GameController::data->PlayMuch();
    if (rt::Sprite* s = sprite())
        runtime().tweens().color(*s, kPulse, 0.1f).setLoops(2, rt::LoopType::Yoyo);
    // Small halves are built with a y scale of -1, so a positive target would flip them during the
    // swell.
    const rt::Vec3 swell{1.2f, small ? -1.2f : 1.2f, 0};
    runtime()
        .tweens()
        .scale(object(), swell, 0.1f)
        .setLoops(2, rt::LoopType::Yoyo)
        .onComplete([this] { isAnimeting = false; });
}

void Half::flashHalf() {
    if (rt::Sprite* s = sprite()) s->color = kMatched;
}

void Half::contactEnded() {
    const GameController* gc = GameController::data;
    if (isAnimeting || !gc || gc->inDrag || gc->replaceing) return;
    good = false;
}

}  // namespace play
