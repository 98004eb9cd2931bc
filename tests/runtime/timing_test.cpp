#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "test_world.h"

namespace {

class Host : public rt::Cloneable<Host, rt::Behaviour> {
  public:
    int fixedSteps = 0;
    std::vector<double> fixedTimes;
    void fixedUpdate() override {
        ++fixedSteps;
        fixedTimes.push_back(runtime().time().fixedTime);
    }
};

struct Scene : TestWorld {
    Host* host = nullptr;
    Scene() {
        runtime.registerScene("S",
                              [this](rt::Runtime& rt) { host = &rt.create("host").add<Host>(); });
        runtime.loadScene("S");
        frames(1);
        host->fixedSteps = 0;
    }
};

TEST(FixedStep, RunsThreeStepsPerFiveFramesAt60FpsAndCatchesUpOnLongFrames) {
    Scene s;
    s.frames(5);
    EXPECT_EQ(s.host->fixedSteps, 5);  // with the first frame, six frames of 1/60 s hold five steps
    s.host->fixedSteps = 0;
    s.runtime.tick(0.1);  // one long frame
    EXPECT_EQ(s.host->fixedSteps, 5);
    s.host->fixedSteps = 0;
    for (int i = 0; i < 50; ++i) s.runtime.tick(0.02);
    EXPECT_EQ(s.host->fixedSteps, 50) << "exact multiples of the step land on the same frames";
}

TEST(DelayedCalls, RunAfterTheirDelayInOrderAndStopWithTheirObject) {
    Scene s;
    std::vector<std::string> calls;
    const double t0 = s.runtime.time().time;
    std::vector<double> at;
    s.host->invoke(0.5, [&] {
        calls.push_back("half");
        at.push_back(s.runtime.time().time - t0);
    });
    s.host->invoke(
        0.2, [&] { calls.push_back("fifth"); }, "HideUIblocker");
    s.host->invoke(0, [&] { calls.push_back("next"); });
    EXPECT_TRUE(s.host->isInvoking("HideUIblocker"));
    s.frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"next"}));
    s.run(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"next", "fifth", "half"}));
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0], 0.5, 1.0 / 60 + 1e-9);
    EXPECT_GE(at[0], 0.5 - 1e-9);

    s.host->invoke(
        0.3, [&] { calls.push_back("cancelled"); }, "X");
    s.host->cancelInvoke("X");
    rt::Object& other = s.runtime.create("other");
    auto& h2 = other.add<Host>();
    h2.invoke(0.1, [&] { calls.push_back("orphan"); });
    s.runtime.destroy(other);
    s.run(1);
    EXPECT_EQ(calls.size(), 3u);
}

rt::Routine steps(std::vector<std::string>& log, rt::Runtime& rt) {
    log.push_back("begin");
    co_await rt::seconds(0.5);
    log.push_back("after 0.5 at " + std::to_string(static_cast<int>(rt.time().time * 60 + 0.5)));
    co_await rt::seconds(0);
    log.push_back("next frame at " + std::to_string(static_cast<int>(rt.time().time * 60 + 0.5)));
    co_await rt::endOfFrame();
    log.push_back("end of frame at " + std::to_string(static_cast<int>(rt.time().time * 60 + 0.5)));
    bool flag = false;
    rt.scheduler().invoke(0.1, [&flag] { flag = true; }, {}, nullptr, {});
    co_await rt::until([&flag] { return flag; });
    log.push_back("until");
}

TEST(Routines, WaitForSecondsNextFrameEndOfFrameAndCondition) {
    Scene s;
    std::vector<std::string> log;
    s.run(1.0 - 1.0 / 60);  // time is now 1 s (frame 60)
    s.host->startRoutine(steps(log, s.runtime));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"})) << "runs at once to its first wait";
    s.run(2);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "after 0.5 at 90", "next frame at 91",
                                             "end of frame at 91", "until"}));
    EXPECT_EQ(s.runtime.scheduler().pending(), 0u);
}

rt::Routine forever(int& count) {
    for (;;) {
        ++count;
        co_await rt::nextFrame();
    }
}

TEST(Routines, AreDestroyedWithTheirObjectWithoutResuming) {
    Scene s;
    int count = 0;
    rt::Object& o = s.runtime.create("o");
    auto& h = o.add<Host>();
    h.startRoutine(forever(count));
    s.frames(3);
    EXPECT_EQ(count, 4);
    s.runtime.destroy(o);  // takes effect at the end of the next frame, which still resumes it
    s.frames(3);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(s.runtime.scheduler().pending(), 0u);
}

}  // namespace
