#include "motion/transformer.h"

#include <cmath>

#include "platform/core/runtime.h"
#include "platform/scene/object.h"

namespace play {

namespace {
// Fixed steps are added up in floats; ten steps of 0.02 must end a 0.2 s motion, not miss it
// by a rounding error.
constexpr float kTimeEpsilon = 1e-5f;

// Adds dt to an elapsed time, stopping at the duration.
float advance(float elapsed, float dt, float duration) {
    elapsed += dt;
    return elapsed + kTimeEpsilon >= duration ? duration : elapsed;
}

// Quarter-sine ease-out of u in 0..1, exactly 1 at the end.
float easeOut(float u) {
    return u >= 1 ? 1.0f : std::sin(u * rt::kPi / 2);
}
}  // namespace

void Transformer::Move(rt::Vec3 targetPos, float time) {
    p_lerpTime = time;
    fromPos = object().position();
    toPos = targetPos;
    needMove = true;
    p_currentLerpTime = 0;
}

void Transformer::Rotate(rt::Vec3 rotAngle, float time) {
    if (!needRotate) toRot = object().rotation();
    toRot = rt::Quat::euler(toRot.eulerAngles() + rotAngle);
    r_lerpTime = time;
    needRotate = true;
    r_currentLerpTime = 0;
}

void Transformer::RotateToCorrect(float time) {
    toRot = rt::Quat{};
    r_lerpTime = time;
    needRotate = true;
    r_currentLerpTime = 0;
}

void Transformer::Scale(rt::Vec3 targetScale, float time, bool pingPongOn) {
    s_lerpTime = time;
    fromScale = object().localScale();
    toScale = targetScale;
    needScale = true;
    reverse = false;
    pingPong = pingPongOn;
    s_currentLerpTime = 0;
}

void Transformer::StopMove() {
    needMove = false;
}

void Transformer::fixedUpdate() {
    const float dt = static_cast<float>(runtime().time().fixedDelta);
    if (needMove) stepPosition(dt);
    if (needRotate) stepRotation(dt);
    if (needScale) stepScale(dt);
}

void Transformer::stepPosition(float dt) {
    p_currentLerpTime = advance(p_currentLerpTime, dt, p_lerpTime);
    const float t = rt::clamp01(easeOut(p_currentLerpTime / p_lerpTime));
    object().setPosition(t >= 1 ? toPos : rt::lerp(fromPos, toPos, t));
    if (t >= 1) needMove = false;
}

void Transformer::stepRotation(float dt) {
    r_currentLerpTime = advance(r_currentLerpTime, dt, r_lerpTime);
    const float t = rt::clamp01(easeOut(r_currentLerpTime / r_lerpTime));
    // From the present rotation, not a stored start: each step closes the fraction t of what
    // remains of the arc.
    if (t >= 1) {
        object().setRotation(toRot);
        needRotate = false;
    } else {
        object().setRotation(rt::slerp(object().rotation(), toRot, t));
    }
}

void Transformer::stepScale(float dt) {
    s_currentLerpTime += reverse ? -dt : dt;
    if (s_currentLerpTime + kTimeEpsilon >= s_lerpTime) s_currentLerpTime = s_lerpTime;
    const float t = s_currentLerpTime / s_lerpTime;
    object().setLocalScale(rt::lerp(fromScale, toScale, rt::clamp01(t)));
    if (t >= 1 || t <= kTimeEpsilon) {
        if (pingPong)
            reverse = !reverse;
        else
            needScale = false;
    }
}

}  // namespace play
