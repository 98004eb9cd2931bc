/*
 * Pins down the easing curves that tweens use to turn elapsed time into progress. The tests go
 * from general to particular: the ends of every listed curve, exact values at chosen points, the
 * symmetries that tie the in, out and in-out forms together, and the swings of the curves that
 * leave the range 0 to 1. They share no state, because ease() is called with plain numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/tween/tween.h"

namespace {

using rt::Ease;

// A new curve has to be added here by hand, or its ends go unchecked.
const std::vector<Ease> kAll = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,    Ease::InOutSine,
    Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,  Ease::InCubic,
    Ease::OutCubic,  Ease::InOutCubic, Ease::InBack,     Ease::OutBack,
    Ease::InOutBack, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic,
};

TEST(Easing, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease e : kAll) {
        // Exact comparison, not a tolerance: a finished tween then lands on its target with no
        // rounding left over.
        EXPECT_EQ(rt::ease(e, 0), 0.0f) << static_cast<int>(e);
        EXPECT_EQ(rt::ease(e, 1), 1.0f) << static_cast<int>(e);
        // Outside 0..1 the curve holds its ends.
        EXPECT_EQ(rt::ease(e, -0.5f), 0.0f) << static_cast<int>(e);
        EXPECT_EQ(rt::ease(e, 1.5f), 1.0f) << static_cast<int>(e);
    }
}

TEST(Easing, KnownValuesHalfWay) {
    struct Case {
        Ease ease;
        float expected;
    };
    // The sine values come from the angle of 45 degrees: InSine gives 1 - cos 45°, about 0.293.
    const Case cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::InQuad, 0.25f},
        {Ease::OutQuad, 0.75f},
        {Ease::InCubic, 0.125f},
        {Ease::OutCubic, 0.875f},
        {Ease::InSine, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f},
        {Ease::InOutQuad, 0.5f},
        {Ease::InOutCubic, 0.5f},
        {Ease::InOutBack, 0.5f},
        {Ease::InOutElastic, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(rt::ease(c.ease, 0.5f), c.expected, 1e-5f) << static_cast<int>(c.ease);
    // At half way the in-out curves all give 0.5, so a quarter tells them apart: 2 * 0.25² is
    // 0.125 and 4 * 0.25³ is 0.0625.
    EXPECT_NEAR(rt::ease(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
    EXPECT_NEAR(rt::ease(Ease::InOutCubic, 0.25f), 0.0625f, 1e-6f);
}

TEST(Easing, DefaultIsOutQuad) {
    EXPECT_EQ(rt::kDefaultEase, Ease::OutQuad);
}

// Out is in turned around both ways. For the quadratic at 0.25: 1 - 0.75² = 0.4375.
TEST(Easing, OutIsInMirroredAndInOutIsPointSymmetric) {
    const std::pair<Ease, Ease> mirrored[] = {{Ease::InSine, Ease::OutSine},
                                              {Ease::InQuad, Ease::OutQuad},
                                              {Ease::InCubic, Ease::OutCubic},
                                              {Ease::InBack, Ease::OutBack},
                                              {Ease::InElastic, Ease::OutElastic}};
    const Ease inOut[] = {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutBack,
                          Ease::InOutElastic};
    for (float t = 0.05f; t < 1; t += 0.1f) {
        for (auto [in, out] : mirrored)
            EXPECT_NEAR(rt::ease(out, t), 1 - rt::ease(in, 1 - t), 1e-5f)
                << static_cast<int>(out) << " at " << t;
        for (Ease e : inOut)
            EXPECT_NEAR(rt::ease(e, 1 - t), 1 - rt::ease(e, t), 1e-5f)
                << static_cast<int>(e) << " at " << t;
    }
}

// Finds the lowest or highest value by sampling 999 inner points, so the result can miss the true
// extreme by a little; callers need a tolerance.
float extreme(Ease e, bool lowest) {
    float best = rt::ease(e, 0.5f);
    for (int i = 1; i < 1000; ++i) {
        const float v = rt::ease(e, i / 1000.0f);
        best = lowest ? std::min(best, v) : std::max(best, v);
    }
    return best;
}

TEST(Easing, BackPullsBackAboutATenthBeforeGoingAndOvershootsAsMuchAtTheEnd) {
    // The overshoot constant 1.70158 is the one that gives a 10% swing.
    EXPECT_NEAR(extreme(Ease::InBack, true), -0.1f, 0.002f);
    EXPECT_NEAR(extreme(Ease::OutBack, false), 1.1f, 0.002f);
    EXPECT_LT(rt::ease(Ease::InBack, 0.2f), 0);
    EXPECT_GT(rt::ease(Ease::OutBack, 0.8f), 1);
    EXPECT_LT(rt::ease(Ease::InOutBack, 0.1f), 0);
    EXPECT_GT(rt::ease(Ease::InOutBack, 0.9f), 1);
}

TEST(Easing, OutElasticFirstSwingPeaksAtAQuarterPeriodAndThenSettles) {
    // Period 0.3, amplitude 1: the first crest is at t = 0.15, 2^-1.5 above the end; the trough
    // after it half a period later.
    EXPECT_NEAR(rt::ease(Ease::OutElastic, 0.15f), 1 + std::pow(2.0f, -1.5f), 1e-5f);
    // Half a period on, the swing points down: 1 - 1/8 = 0.875.
    EXPECT_NEAR(rt::ease(Ease::OutElastic, 0.3f), 1 - std::pow(2.0f, -3.0f), 1e-5f);
    // The swing shrinks as 2^(-10t), which at 0.7 is about 0.008 and so inside the 0.01 allowed.
    for (float t = 0.7f; t < 1; t += 0.01f) EXPECT_NEAR(rt::ease(Ease::OutElastic, t), 1, 0.01f);
    // The mirror of the first crest: 1 - 1.354 is about -0.354.
    EXPECT_LT(extreme(Ease::InElastic, true), -0.3f);
}

}  // namespace
