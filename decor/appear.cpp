#include "decor/appear.h"

#include "motion/transformer.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"

namespace decor {

void Appear::awake() {
    startPos = object().position();
    transformer = object().get<play::Transformer>();
}

void Appear::onEnable() {
    ++visit_;
    if (transformer) transformer->StopMove();  // a slide cut short by the last deactivation
    object().setPosition(startPos + distance);
    startRoutine(Move(delay));
}

void Appear::onDisable() {
    ++visit_;
}

rt::Routine Appear::Move(float wait) {
    const int visit = visit_;
    object().setPosition(startPos + distance);
    co_await rt::seconds(wait);
    if (visit != visit_) co_return;
    slideTo(startPos);
    if (timeBeforeAway <= 0) co_return;
    // Counted from the start of the slide-in, so the delay counts a second time.
    co_await rt::seconds(delay + time + timeBeforeAway);
    if (visit != visit_) co_return;
    // It leaves the way it came.
    slideTo(startPos + distance);
    if (awayDie) runtime().destroy(object(), time + 0.5);
}

void Appear::slideTo(rt::Vec3 target) {
    if (transformer && time > 0)
        transformer->Move(target, time);
    else
        object().setPosition(target);  // no motion driver, or no time to slide in
}

}  // namespace decor
