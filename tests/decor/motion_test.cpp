#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "../runtime/test_world.h"
#include "decor/appear.h"
#include "decor/balls_moving_sc.h"
#include "decor/random_color.h"
#include "motion/transformer.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/camera.h"
#include "platform/scene/object.h"

namespace {

constexpr double kFrame = 0.02;  // one fixed step per frame: motions land on known frames

struct AppearWorld : TestWorld {
    rt::Object* box = nullptr;
    decor::Appear* appear = nullptr;
    AppearWorld(float delay, float time, float away, bool die) {
        runtime.registerScene("S", [=, this](rt::Runtime& rt) {
            box = &rt.create("Panel");
            box->setLocalPosition({1, 2, 0});
            box->add<play::Transformer>();
            appear = &box->add<decor::Appear>();
            appear->distance = {0, -10, 0};
            appear->delay = delay;
            appear->time = time;
            appear->timeBeforeAway = away;
            appear->awayDie = die;
        });
        runtime.loadScene("S");
        frames(1, kFrame);  // the load; the panel was activated at time 0
    }
    // Runs to `t` seconds after the activation.
    void runTo(double t) {
        while (runtime.time().time + 1e-9 < t + kFrame) runtime.tick(kFrame);
    }
    float y() const { return box->position().y; }
};

TEST(Appear, WithoutAwayTimeSlidesInOnceAndStaysAndReplaysOnEveryActivation) {
    AppearWorld w(0, 0.5f, 0, false);
    EXPECT_FLOAT_EQ(w.appear->startPos.y, 2);
    EXPECT_FLOAT_EQ(w.y(), -8);  // at the offset
    w.runTo(0.25);
    EXPECT_GT(w.y(), -8);
    EXPECT_LT(w.y(), 2);
    w.runTo(0.6);
    EXPECT_FLOAT_EQ(w.y(), 2);
    w.runTo(5);
    EXPECT_FLOAT_EQ(w.y(), 2);

    w.box->setActive(false);
    w.box->setActive(true);
    EXPECT_FLOAT_EQ(w.y(), -8);  // from the offset again
    w.frames(40, kFrame);
    EXPECT_FLOAT_EQ(w.y(), 2);
}

TEST(Appear, SlidesInAfterTheDelayAndLeavesTheWayItCameAfterTheAwayTime) {
    AppearWorld w(1, 0.5f, 2, true);
    w.runTo(0.98);
    EXPECT_FLOAT_EQ(w.y(), -8);  // waiting
    w.runTo(1.1);
    EXPECT_GT(w.y(), -8);  // sliding from 1 s
    w.runTo(1.52);
    EXPECT_FLOAT_EQ(w.y(), 2);  // in by 1.5 s
    w.runTo(4.48);
    EXPECT_FLOAT_EQ(w.y(), 2);  // away move starts at 1 + (1 + 0.5 + 2) = 4.5 s
    w.runTo(4.6);
    EXPECT_LT(w.y(), 2);
    w.runTo(5.02);
    EXPECT_FLOAT_EQ(w.y(), -8);  // back at the offset it came from
    const auto alive = w.box->weak();
    w.runTo(5.45);
    EXPECT_FALSE(alive.expired());
    w.runTo(5.55);  // destroyed time + 0.5 s after the away move began
    EXPECT_TRUE(alive.expired());
}

TEST(Appear, ADeactivationCutsTheOldTimelineShort) {
    AppearWorld w(1, 0.5f, 2, true);
    w.runTo(1.2);
    w.box->setActive(false);
    w.runTo(2);
    w.box->setActive(true);  // a new visit at 2 s: in by 3.5 s, away at 6.5 s, gone at 7.5 s
    EXPECT_FLOAT_EQ(w.y(), -8);
    const auto alive = w.box->weak();
    w.runTo(6.4);
    EXPECT_FLOAT_EQ(w.y(), 2);  // the first visit's away move (4.5 s) never came
    w.runTo(7.6);
    EXPECT_TRUE(alive.expired());
}

struct BallWorld : TestWorld {
    rt::Object* ball = nullptr;
    decor::Balls_Moving_SC* bob = nullptr;
    explicit BallWorld(float turn = 0) {
        runtime.registerScene("S", [=, this](rt::Runtime& rt) {
            ball = &rt.create("Ball");
            ball->setLocalPosition({1, 1, 0});
            ball->setLocalEulerAngles({0, 0, turn});
            bob = &ball->add<decor::Balls_Moving_SC>();
        });
        runtime.loadScene("S");
        frames(1);  // the load and the first frame: the start point, then one step
    }
};

TEST(Balls_Moving_SC, GoesBackAndForthAlongItsUpAxisTurningPastTheLimit) {
    BallWorld w;
    EXPECT_FLOAT_EQ(w.bob->minMaxDistance, 3.5f);
    EXPECT_FLOAT_EQ(w.bob->distPerSec, 2.5f);
    EXPECT_FLOAT_EQ(w.bob->stPos.y, 1);
    w.frames(29);  // 0.5 s in all at 2.5 units a second
    EXPECT_NEAR(w.ball->position().y, 1 + 1.25f, 1e-3);
    EXPECT_FLOAT_EQ(w.ball->position().x, 1);
    float highest = 0;
    bool turned = false;
    for (int i = 0; i < 200 && !turned; ++i) {
        w.frames(1);
        highest = std::max(highest, w.ball->position().y - 1);
        turned = w.bob->mult < 0;
    }
    ASSERT_TRUE(turned);
    EXPECT_GT(highest, 3.5f);
    EXPECT_LT(highest, 3.5f + 2 * 2.5f / 60);  // a frame or so past the limit
    w.frames(60);
    EXPECT_LT(w.ball->position().y, 1 + 3.5f - 2.0f);  // on its way down
    float lowest = 0;
    for (int i = 0; i < 400 && w.bob->mult < 0; ++i) {
        lowest = std::min(lowest, w.ball->position().y - 1);
        w.frames(1);
    }
    EXPECT_GT(w.bob->mult, 0);
    EXPECT_LT(lowest, -3.5f);  // turned once past the limit below the start
    EXPECT_GT(lowest, -3.5f - 2 * 2.5f / 60);
}

TEST(Balls_Moving_SC, ATurnedObjectMovesAlongItsOwnUp) {
    BallWorld w(-90);  // up is the world's right
    w.frames(29);
    EXPECT_NEAR(w.ball->position().x, 1 + 1.25f, 1e-3);
    EXPECT_NEAR(w.ball->position().y, 1, 1e-4);
}

TEST(Balls_Moving_SC, ALongFrameDoesNotHoldItAtTheLimit) {
    BallWorld w;
    w.frames(79);      // about 3.3 units out
    w.frames(1, 0.2);  // a stall: half a unit past the limit
    w.frames(60);      // back inside and on its way
    EXPECT_LT(w.ball->position().y - 1, 3.5f - 1.5f);
}

TEST(RandomColor, GivesTheMainCameraOneOfItsColours) {
    const std::vector<rt::Color> colours{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    std::vector<int> seen(3, 0);
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        std::unique_ptr<rt::Settings> store = rt::makeMemorySettings();
        rt::HeadlessBackend backend;
        rt::Runtime runtime(backend, *store, seed);
        runtime.registerScene("S", [&](rt::Runtime& rt) {
            rt::kit::mainCamera(rt, 10).add<decor::RandomColor>().Colors = colours;
        });
        runtime.loadScene("S");
        runtime.tick(0.02);
        const rt::Color got = runtime.mainCamera()->background;
        const auto at = std::find(colours.begin(), colours.end(), got);
        ASSERT_NE(at, colours.end());
        ++seen[static_cast<size_t>(at - colours.begin())];
    }
    for (int n : seen) EXPECT_GT(n, 0);  // every colour comes up

    TestWorld w;  // an empty list leaves the background alone
    w.runtime.registerScene(
        "S", [](rt::Runtime& rt) { rt::kit::mainCamera(rt, 10).add<decor::RandomColor>(); });
    w.runtime.loadScene("S");
    w.frames(2);
    EXPECT_EQ(w.runtime.mainCamera()->background, rt::Camera{}.background);
}

}  // namespace
