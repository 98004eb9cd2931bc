/*
 * Enabling the component starts two separate shows: confetti, which update() moves by hand, and
 * whale hops, which are handed to tweens and need no further calls. burst() makes the pieces under
 * one holder object and records their motion in pieces_; update() advances those records and
 * place() writes them to the objects. The weak pointer to the holder doubles as the running flag,
 * so update() does nothing once the confetti has been cleared. Disabling removes the confetti and
 * puts the whales back at rest, ready for the next enabling.
 */
#include "puzzle/win_celebration.h"

#include <cmath>
#include <string>

#include "platform/core/runtime.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"

namespace play {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kGravity = 1100;    // UI units per second squared
constexpr float kFadeFrom = 0.65f;  // of the confetti's life: then it fades out
// blue, green, red, yellow: the halves' colours
constexpr rt::Color kColours[] = {{0.25f, 0.56f, 0.91f, 1},
                                  {0.24f, 0.71f, 0.37f, 1},
                                  {0.94f, 0.34f, 0.42f, 1},
                                  {0.95f, 0.69f, 0.12f, 1}};
constexpr float kWhaleSize = 72;
constexpr float kWhaleRestY = 80;  // standing on the ribbon's top edge
constexpr float kWhaleStep = 112;

}  // namespace

void WinCelebration::onEnable() {
    // Reset before burst(), because placing the pieces reads the age: at 0 the flutter's cosine is
    // 1 and they start at full width.
    age_ = 0;
    burst();
    hop();
}

void WinCelebration::onDisable() {
    clearConfetti();
    rt::TweenManager& tw = runtime().tweens();
    // Bounded by both lists, since restY_ stays empty until hop() has measured the whales.
    for (size_t k = 0; k < whales.size() && k < restY_.size(); ++k) {
        // The tweens are stopped first; one still running would move the whale off its rest height
        // again.
        tw.kill(*whales[k]);
        whales[k]->setLocalPosition({whales[k]->localPosition().x, restY_[k], 0});
        whales[k]->setLocalScale({1, 1, 1});
    }
}

// Pieces fly up and out from the ribbon's middle and fall back, turning and fluttering.
void WinCelebration::burst() {
    clearConfetti();
    rt::Object& holder = rt::kit::uiObject(runtime(), "Confetti", object(), {0, 0});
    confetti_ = holder.weak();
    pieces_.clear();
    for (int k = 0; k < kPieces; ++k) {
        // One draw sets both the start and the direction, so the pieces cross over the middle:
        // along = 1 starts at x 60 and leaves at about 167 degrees, to the left.
        const float along = random_.range(-1.0f, 1.0f);
        const float angle = kPi / 2 + along * 1.35f;  // upwards, fanned to both sides
        const float speed = random_.range(450.0f, 850.0f);
        rt::Object& piece =
            rt::kit::uiObject(runtime(), "Piece", holder, {random_.range(14.0f, 22.0f), 10});
        rt::Image& look = piece.add<rt::Image>("", kColours[k % 4]);
        look.raycastTarget = false;
        // The values follow the field order of Piece: object, x, y, vx, vy, spin, angle, flutter.
        pieces_.push_back({piece.weak(), along * 60, 0, speed * std::cos(angle),
                           speed * std::sin(angle), random_.range(-540.0f, 540.0f),
                           random_.range(0.0f, 360.0f), random_.range(6.0f, 11.0f)});
    }
    place(1);  // where they start, before the first frame draws them
}

// Each whale hops a few times, one after the other, squashing a little as it lands.
void WinCelebration::hop() {
    rt::TweenManager& tw = runtime().tweens();
    // Measured only when the counts differ, so a repeated call can't take a height in mid-hop for
    // the rest height.
    if (restY_.size() != whales.size()) {
        restY_.clear();
        for (rt::Object* w : whales) restY_.push_back(w->localPosition().y);
    }
    for (size_t k = 0; k < whales.size(); ++k) {
        rt::Object& w = *whales[k];
        tw.kill(w);
        w.setLocalPosition({w.localPosition().x, restY_[k], 0});
        w.setLocalScale({1, 1, 1});
        rt::TweenHandle s = tw.sequence(&w);
        // Whale k waits 0.09 k seconds, so the four start at 0, 0.09, 0.18 and 0.27.
        s.appendInterval(0.09f * static_cast<float>(k));
        for (int h = 0; h < kHops; ++h) {
            // Slowing on the way up and speeding up on the way down looks like gravity. With the
            // squash a hop takes 0.36 + 0.06 + 0.08 = 0.5 s, so the last whale is done after 0.27
            // + 3 * 0.5 = 1.77 s, just before the confetti ends.
            s.append(
                tw.localMoveY(w, restY_[k] + kHopHeight, kHopTime / 2).setEase(rt::Ease::OutQuad));
            s.append(tw.localMoveY(w, restY_[k], kHopTime / 2).setEase(rt::Ease::InQuad));
            s.append(tw.scale(w, rt::Vec3{1.15f, 0.85f, 1}, 0.06f));
            s.append(tw.scale(w, rt::Vec3{1, 1, 1}, 0.08f));
        }
    }
}

void WinCelebration::update() {
    const std::shared_ptr<rt::Object> holder = confetti_.lock();
    if (!holder) return;
    const float dt = static_cast<float>(runtime().time().delta);
    age_ += dt;
    if (age_ >= kConfettiLife) {
        clearConfetti();
        return;
    }
    const float fadeStart = kConfettiLife * kFadeFrom;
    for (Piece& p : pieces_) {
        // Velocity changes before the position uses it. The drag acts on the sideways speed alone,
        // about 2 percent per frame at 60 frames per second.
        p.vy -= kGravity * dt;
        p.vx *= 1 - 1.2f * dt;  // the air slows them
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        p.angle += p.spin * dt;
    }
    // Fading starts at 1.8 * 0.65 = 1.17 s and runs straight to 0; at 1.485 s the alpha is 0.5.
    place(age_ < fadeStart ? 1 : 1 - (age_ - fadeStart) / (kConfettiLife - fadeStart));
}

void WinCelebration::place(float alpha) {
    for (const Piece& p : pieces_) {
        const std::shared_ptr<rt::Object> o = p.object.lock();
        if (!o) continue;
        o->setLocalPosition({p.x, p.y, 0});
        o->setLocalEulerAngles({0, 0, p.angle});
        // The cosine passes through 0 (edge on) to negative values, which show the strip mirrored.
        o->setLocalScale({std::cos(age_ * p.flutter), 1, 1});  // a paper strip turning over
        if (rt::Image* look = o->get<rt::Image>()) look->color.a = alpha;
    }
}

void WinCelebration::clearConfetti() {
    // The pieces are children of the holder, and pieces_ holds only weak pointers to them, so the
    // holder is the one object to destroy here.
    if (const std::shared_ptr<rt::Object> holder = confetti_.lock()) runtime().destroy(*holder);
    confetti_.reset();
    pieces_.clear();
}

void addWinCelebration(rt::Runtime& rt, rt::Object& winEffects) {
    // The component exists before its whales do; hop() compares the counts and measures the
    // heights when it next runs.
    WinCelebration& cheer = winEffects.add<WinCelebration>();
    for (int k = 0; k < 4; ++k) {
        const std::string colour = "_0" + std::to_string(k + 1);
        const std::string base = "Character/tilePattern0" + std::to_string(k + 1) + colour;
        // Centring on k = 1.5 puts the whales at x -168, -56, 56 and 168.
        rt::Object& whale = rt::kit::uiObject(
            rt, "WinWhale" + std::to_string(k + 1), winEffects, {kWhaleSize, kWhaleSize},
            {0.5f, 0.5f}, {(static_cast<float>(k) - 1.5f) * kWhaleStep, kWhaleRestY});
        // Each half is 36 high and shifted by 18 from the centre, so the two meet at the whale's
        // middle.
        rt::kit::uiObject(rt, "Up", whale, {kWhaleSize, kWhaleSize / 2}, {0.5f, 0.5f},
                          {0, kWhaleSize / 4})
            .add<rt::Image>(base + "Up")
            .raycastTarget = false;
        rt::Object& lower = rt::kit::uiObject(rt, "Down", whale, {kWhaleSize, kWhaleSize / 2},
                                              {0.5f, 0.5f}, {0, -kWhaleSize / 4});
        lower.add<rt::Image>(base + "Down").raycastTarget = false;
        cheer.whales.push_back(&whale);
    }
}

}  // namespace play
