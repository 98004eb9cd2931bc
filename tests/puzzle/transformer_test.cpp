/*
 * Steps a motion driver frame by frame and compares the object's position, rotation and scale with
 * values worked out by hand. A motion is requested with a target and a duration, and each runtime
 * tick then advances it by 0.02 s, so 0.2 s takes ten steps. Moves follow a sine curve, turns
 * close a growing share of the remaining arc, and a pulsing scale changes evenly. The need flags
 * tell whether a motion is still running.
 */
#include "motion/transformer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene/object.h"

namespace {

// One object with a motion driver; every frame is one fixed step of 0.02 s.
struct Driven {
    // The runtime is built from the backend and the settings, and the object lives in the runtime,
    // so the members must keep this order.
    std::unique_ptr<rt::Settings> settings = rt::makeMemorySettings();
    rt::HeadlessBackend backend;
    rt::Runtime runtime{backend, *settings, 1};
    rt::Object& obj = runtime.create("driven");
    play::Transformer& tf = obj.add<play::Transformer>();

    Driven() { runtime.tick(0.02); }  // the driver starts
    void steps(int n) {
        for (int i = 0; i < n; ++i) runtime.tick(0.02);
    }
    float z() const { return obj.rotation().eulerAngles().z; }
};

TEST(Transformer, MoveEasesOutAlongAQuarterSineAndLandsOnTheTenthStep) {
    Driven d;
    d.tf.Move({10, 0, 0}, 0.2f);
    // Halfway through, the sine of 45 degrees gives about 7.07, well past the 5 of an even motion.
    // After nine steps it is about 9.88, and the tenth lands exactly on 10.
    d.steps(5);
    EXPECT_NEAR(d.obj.position().x, 10 * std::sin(rt::kPi / 4), 1e-3);
    d.steps(4);
    EXPECT_LT(d.obj.position().x, 10);
    EXPECT_TRUE(d.tf.needMove);
    d.steps(1);
    EXPECT_EQ(d.obj.position().x, 10);
    EXPECT_FALSE(d.tf.needMove);
}

TEST(Transformer, StopMoveLeavesTheObjectWhereItIsAndANewMoveStartsThere) {
    Driven d;
    d.tf.Move({10, 0, 0}, 0.2f);
    d.steps(3);
    d.tf.StopMove();
    const float stopped = d.obj.position().x;
    d.steps(5);
    EXPECT_EQ(d.obj.position().x, stopped);
    d.tf.Move({0, 4, 0}, 0.2f);
    // The start is taken when Move is called, about 4.54 here, and the new move gets its full ten
    // steps.
    EXPECT_EQ(d.tf.fromPos.x, stopped);
    d.steps(10);
    EXPECT_EQ(d.obj.position(), (rt::Vec3{0, 4, 0}));
}

TEST(Transformer, EachTurnStepClosesItsFractionOfWhatRemainsOfTheArc) {
    Driven d;
    d.tf.Rotate({0, 0, 90}, 0.2f);
    d.steps(1);
    const float t1 = std::sin(0.1f * rt::kPi / 2);
    EXPECT_NEAR(d.z(), 90 * t1, 1e-2);
    d.steps(1);
    const float t2 = std::sin(0.2f * rt::kPi / 2);
    // The second step works on what the first left over: 14.08 + 75.92 * 0.309 is about 37.5
    // degrees, where a plain sine curve would give 27.8.
    EXPECT_NEAR(d.z(), 90 * t1 + (90 - 90 * t1) * t2, 1e-2);
    d.steps(8);
    EXPECT_NEAR(d.z(), 90, 1e-3);
    EXPECT_FALSE(d.tf.needRotate);
}

TEST(Transformer, ThreeQuickRightTurnsAccumulateAndTakeTheShorterArc) {
    Driven d;
    // No frame runs between the calls, so each must add to the pending target rather than to the
    // drawn angle: -270 degrees, the same as 90.
    for (int i = 0; i < 3; ++i) d.tf.Rotate({0, 0, -90}, 0.2f);
    d.steps(1);
    // Three quarter turns clockwise end where one quarter turn counter-clockwise does, and the
    // turn heads there counter-clockwise.
    EXPECT_GT(d.z(), 0);
    EXPECT_LT(d.z(), 90);
    d.steps(10);
    EXPECT_NEAR(d.z(), 90, 1e-3);
}

TEST(Transformer, RotateToCorrectDuringATurnReplacesTheTargetByUpright) {
    Driven d;
    d.tf.Rotate({0, 0, -90}, 0.2f);
    d.steps(4);
    d.tf.RotateToCorrect(0.2f);
    d.steps(10);
    // Upright may read as just under 360, so the angle is shifted into -180 to 180 first: 359.999
    // becomes -0.001.
    EXPECT_NEAR(std::fmod(d.z() + 180, 360) - 180, 0, 1e-3);
    EXPECT_FALSE(d.tf.needRotate);
}

TEST(Transformer, PingPongScalePulsesUntilAPlainScaleBringsItBack) {
    Driven d;
    d.tf.Scale({1.1f, 1.1f, 1}, 0.2f, true);
    d.steps(10);
    EXPECT_NEAR(d.obj.localScale().x, 1.1f, 1e-4);
    d.steps(5);
    // Halfway back is exactly 1.05, so the pulse is even; a sine curve would already be near 1.03.
    EXPECT_NEAR(d.obj.localScale().x, 1.05f, 1e-4);
    d.steps(5);
    EXPECT_NEAR(d.obj.localScale().x, 1.0f, 1e-4);
    d.steps(10);
    EXPECT_NEAR(d.obj.localScale().x, 1.1f, 1e-4) << "still pulsing";
    d.steps(3);
    EXPECT_TRUE(d.tf.needScale);

    d.tf.Scale({1, 1, 1}, 0.1f, false);
    d.steps(5);
    EXPECT_NEAR(d.obj.localScale().x, 1.0f, 1e-5);
    EXPECT_FALSE(d.tf.needScale);
    // Ten more steps would show a pulse that had merely been interrupted.
    d.steps(10);
    EXPECT_NEAR(d.obj.localScale().x, 1.0f, 1e-5);
}

}  // namespace
