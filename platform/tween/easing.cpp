/*
 * Turns a tween's progress t, 0 to 1, into eased progress. ease() settles the two ends itself and
 * leaves what lies between to formulas that give one direction of a curve; the opposite direction
 * is the same curve turned round, 1 - f(1 - t), and the in-out forms join both at half size. Back
 * and Elastic curves leave the 0 to 1 range on the way, so a value can pass its ends.
 */
#include <cmath>

#include "platform/tween/tween.h"

namespace rt {

namespace {

constexpr float kBackOvershoot = 1.70158f;
// InOutBack halves the curve, so it needs a deeper dip: about -0.2 here, which halves to the same
// -0.1 that kBackOvershoot gives near t = 0.42.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = kElasticPeriod * 1.5f;

float inPow(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}
float outPow(float t, int n) {
    return 1 - inPow(1 - t, n);
}
// The halves meet at 0.5. For n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float inOutPow(float t, int n) {
    return t < 0.5f ? inPow(2 * t, n) / 2 : 1 - inPow(2 - 2 * t, n) / 2;
}

float inBack(float t, float s) {
    return t * t * ((s + 1) * t - s);
}

// Amplitude 1: the quarter period shift puts the first swing's peak at the end value.
float outElastic(float t, float period) {
    // At t = 0 the sine is then -1, so the curve starts at 0.
    const float shift = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - shift) * 2 * kPi / period) + 1;
}

}  // namespace

float ease(Ease e, float t) {
    // Exact ends, whatever rounding the formulas do: tweens must land on their end values.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return (1 - std::cos(t * kPi)) / 2;
        case Ease::InQuad:
            return inPow(t, 2);
        case Ease::OutQuad:
            return outPow(t, 2);
        case Ease::InOutQuad:
            return inOutPow(t, 2);
        case Ease::InCubic:
            return inPow(t, 3);
        case Ease::OutCubic:
            return outPow(t, 3);
        case Ease::InOutCubic:
            return inOutPow(t, 3);
        case Ease::InBack:
            return inBack(t, kBackOvershoot);
        case Ease::OutBack:
            return 1 - inBack(1 - t, kBackOvershoot);
        case Ease::InOutBack:
            return t < 0.5f ? inBack(2 * t, kBackInOutOvershoot) / 2
                            : 1 - inBack(2 - 2 * t, kBackInOutOvershoot) / 2;
        case Ease::InElastic:
            return 1 - outElastic(1 - t, kElasticPeriod);
        case Ease::OutElastic:
            return outElastic(t, kElasticPeriod);
        case Ease::InOutElastic:
            return t < 0.5f ? (1 - outElastic(1 - 2 * t, kElasticInOutPeriod)) / 2
                            : (1 + outElastic(2 * t - 1, kElasticInOutPeriod)) / 2;
    }
    return t;
}

}  // namespace rt
