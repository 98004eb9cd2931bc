/*
 * Plays a single tween from a position in seconds. Rendering and completing both capture the start
 * value once, on first use, then turn time into progress of 0..1 and ease it before applying it.
 * Reaching the end goes through finish(), which runs the callback.
 */
#include "platform/tween/tween_core.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/object.h"

namespace rt::detail {

void TweenCore::bindTo(const std::shared_ptr<TweenCore>& self, Object* object) {
    if (!object) return;
    object->watchLife(lifeFlag(self));
    owner = object->weak();
    ownerIdentity = object;
    bound = true;
}

void TweenCore::kill(bool withComplete) {
    if (!alive()) return;
    if (withComplete && targetAlive()) complete();
    die();
}

void TweenCore::finish() {
    // A nested tween is not marked done, so its sequence can render it again.
    if (!nested) done = true;
    if (onComplete) {
        // Moved out first: the callback may replace it or kill this tween.
        auto fn = std::move(onComplete);
        onComplete = nullptr;
        fn();
    }
}

void PropertyTween::applyRaw(float t) {
    apply(rt::ease(ease, t));
}

void PropertyTween::render(double pos) {
    position = pos;
    const double played = pos - delay;
    if (played + kTimeEpsilon < 0) {
        // Still waiting; a sequence playing backwards rewinds a started tween to its start.
        if (captured_) applyRaw(0);
        return;
    }
    if (!captured_) {
        capture();
        captured_ = true;
    }
    const double total = duration * std::max(loops, 1);
    if (loops >= 0 && played + kTimeEpsilon >= total) {
        // With two Yoyo loops the last one has index 1 and runs backward, so the tween ends on its
        // start value.
        applyRaw(yoyoBackward(std::max(loops, 1) - 1) ? 0 : 1);
        if (!killed) finish();
        return;
    }
    if (duration <= 0) {  // endless and of no length: it sits at the end
        applyRaw(1);
        return;
    }
    // With delay 1, duration 2 and three Yoyo loops, pos 4.5 gives 1.75 cycles: loop 1, t 0.75,
    // applied backward as 0.25.
    const double cycles = std::max(played, 0.0) / duration;
    const double loop = std::floor(cycles);
    const float t = static_cast<float>(cycles - loop);
    applyRaw(yoyoBackward(static_cast<long long>(loop)) ? 1 - t : t);
}

void PropertyTween::complete() {
    if (!captured_) {
        capture();
        captured_ = true;
    }
    long long last = std::max(loops, 1) - 1;
    if (loops < 0)
        last =
            duration > 0 ? static_cast<long long>(std::max(position - delay, 0.0) / duration) : 0;
    applyRaw(yoyoBackward(last) ? 0 : 1);
    if (!killed) finish();
}

}  // namespace rt::detail
