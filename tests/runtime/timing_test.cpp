/*
 * Tests when timed work runs: fixed steps, delayed calls, routines, and the moment the runtime
 * names as its next due work. A test schedules work through a host behaviour or the runtime
 * itself, then ticks simulated frames, so the results do not depend on the machine's speed.
 * Delayed calls and routines belong to the object they were started on and end with it, which
 * several tests check by destroying that object while work is still waiting.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/tween/tween.h"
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
    // Filled in by the scene's builder function, which has run by the end of the constructor's
    // first frame; the runtime owns the object.
    Host* host = nullptr;
    Scene() {
        runtime.registerScene("S",
                              [this](rt::Runtime& rt) { host = &rt.create("host").add<Host>(); });
        runtime.loadScene("S");
        frames(1);
        // Drops whatever the first frame ran, so tests count from zero.
        host->fixedSteps = 0;
    }
};

TEST(FixedStep, RunsThreeStepsPerFiveFramesAt60FpsAndCatchesUpOnLongFrames) {
    Scene s;
    s.frames(5);
    EXPECT_EQ(s.host->fixedSteps, 5);  // with the first frame, six frames of 1/60 s hold five steps
    s.host->fixedSteps = 0;
    s.runtime.tick(0.1);  // one long frame
    // 0.1 s holds five steps of 0.02 s, and they all run within the one tick.
    EXPECT_EQ(s.host->fixedSteps, 5);
    s.host->fixedSteps = 0;
    // Each tick is as long as one step. If rounding in the running total pushed the last step into
    // a following frame, the count would be 49.
    for (int i = 0; i < 50; ++i) s.runtime.tick(0.02);
    EXPECT_EQ(s.host->fixedSteps, 50) << "exact multiples of the step land on the same frames";
}

TEST(DelayedCalls, RunAfterTheirDelayInOrderAndStopWithTheirObject) {
    Scene s;
    std::vector<std::string> calls;
    const double t0 = s.runtime.time().time;
    std::vector<double> at;
    // Asked for in the order 0.5, 0.2, 0 seconds, so the expected order next, fifth, half can only
    // come from the due times.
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
    // A call runs on the first frame at or after its due time: up to one frame late, never early.
    // The 1e-9 allows for rounding in the summed time.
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
    // Still next, fifth and half: neither the cancelled call nor the one whose object was
    // destroyed has added a fourth.
    EXPECT_EQ(calls.size(), 3u);
}

// The log and the runtime are held by reference across the waits, so both must outlive the
// routine. Times are logged as frame numbers: time × 60, with 0.5 added so that the cast rounds to
// the nearest.
rt::Routine steps(std::vector<std::string>& log, rt::Runtime& rt) {
    log.push_back("begin");
    co_await rt::seconds(0.5);
    log.push_back("after 0.5 at " + std::to_string(static_cast<int>(rt.time().time * 60 + 0.5)));
    // A wait of zero seconds still gives up the current frame, which is why the log moves from
    // frame 90 to 91.
    co_await rt::seconds(0);
    log.push_back("next frame at " + std::to_string(static_cast<int>(rt.time().time * 60 + 0.5)));
    co_await rt::endOfFrame();
    log.push_back("end of frame at " + std::to_string(static_cast<int>(rt.time().time * 60 + 0.5)));
    bool flag = false;
    // `flag` lives in the suspended routine, and the routine cannot pass the wait below before
    // this call has set it, so the captured reference is still valid when the call runs.
    rt.scheduler().invoke(0.1, [&flag] { flag = true; }, {}, nullptr, {});
    co_await rt::until([&flag] { return flag; });
    log.push_back("until");
}

TEST(Routines, WaitForSecondsNextFrameEndOfFrameAndCondition) {
    Scene s;
    std::vector<std::string> log;
    // The scene's constructor has already run one frame, hence the 1/60 s less.
    s.run(1.0 - 1.0 / 60);  // time is now 1 s (frame 60)
    s.host->startRoutine(steps(log, s.runtime));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"})) << "runs at once to its first wait";
    s.run(2);
    // Started at frame 60, half a second is 30 frames, so the first wait ends at frame 90. The
    // end-of-frame wait finishes within frame 91 itself.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "after 0.5 at 90", "next frame at 91",
                                             "end of frame at 91", "until"}));
    EXPECT_EQ(s.runtime.scheduler().pending(), 0u);
}

rt::Routine forever(int& count) {
    for (;;) {
        // Counts before waiting, so starting the routine gives 1 and each frame that resumes it
        // adds 1.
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
    // One count from the start and three from the frames.
    EXPECT_EQ(count, 4);
    s.runtime.destroy(o);  // takes effect at the end of the next frame, which still resumes it
    s.frames(3);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(s.runtime.scheduler().pending(), 0u);
}

rt::Routine sleeper(double seconds) {
    co_await rt::seconds(seconds);
}

rt::Routine waitFor(const bool& flag) {
    // The flag is read again at each check through the caller's reference, so it must outlive the
    // routine.
    co_await rt::until([&flag] { return flag; });
}

// What a still screen may sleep until: the window main loop waits exactly this long.
TEST(NextScheduledTime, IsTheEarliestTimedWorkNowForFrameWorkAndNeverWhenNothingWaits) {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::function<void(Scene&, rt::Object&)> schedule;
        double after;  // seconds from now; kNever for nothing scheduled
    };
    const bool never = false;
    // Timed work is due after its own delay. A condition or a playing tween needs a look on each
    // frame, so it counts as due now, which is 0 here. A cancelled call leaves nothing behind.
    const std::vector<Case> cases = {
        {"nothing", [](Scene&, rt::Object&) {}, kNever},
        {"a delayed call", [](Scene& s, rt::Object&) { s.host->invoke(2.5, [] {}); }, 2.5},
        {"the earlier of two delayed calls",
         [](Scene& s, rt::Object&) {
             s.host->invoke(4, [] {});
             s.host->invoke(1.25, [] {});
         },
         1.25},
        {"a cancelled delayed call",
         [](Scene& s, rt::Object&) {
             s.host->invoke(
                 1, [] {}, "blink");
             s.host->cancelInvoke("blink");
         },
         kNever},
        {"a routine waiting seconds",
         [](Scene& s, rt::Object&) { s.host->startRoutine(sleeper(0.75)); }, 0.75},
        {"a routine waiting for a condition",
         [&never](Scene& s, rt::Object&) { s.host->startRoutine(waitFor(never)); }, 0},
        {"a delayed destruction", [](Scene& s, rt::Object& o) { s.runtime.destroy(o, 3); }, 3},
        {"a playing tween",
         [](Scene& s, rt::Object& o) {
             s.runtime.tweens().move(o, {1, 0, 0}, 5);
         },
         0},
        {"a moment asked for",
         [](Scene& s, rt::Object&) { s.runtime.wakeAt(s.runtime.time().time + 0.5); }, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        rt::Object& o = s.runtime.create("o");
        s.frames(1);
        c.schedule(s, o);
        // No tick lies between the scheduling and this reading, so the difference below is the
        // delay itself.
        const double now = s.runtime.time().time;
        // Infinity minus infinity is not a number, so the case with nothing waiting is compared
        // for equality instead.
        if (c.after == kNever)
            EXPECT_EQ(s.runtime.nextScheduledTime(), kNever);
        else
            EXPECT_NEAR(s.runtime.nextScheduledTime() - now, c.after, 1e-9);
    }
}

TEST(NextScheduledTime,
     AMomentAskedForLastsOneFrameInputLeftOverCountsADestroyedObjectsCallsDoNot) {
    Scene s;
    s.runtime.wakeAt(s.runtime.time().time + 1);
    // The moment asked for is still almost a second away, yet one frame is enough to forget it.
    s.frames(1);
    EXPECT_EQ(s.runtime.nextScheduledTime(), std::numeric_limits<double>::infinity())
        << "asked again by whoever still needs it";

    rt::Object& o = s.runtime.create("o");
    auto& h = o.add<Host>();
    h.invoke(2, [] {});
    s.runtime.destroyImmediate(o);
    EXPECT_EQ(s.runtime.nextScheduledTime(), std::numeric_limits<double>::infinity())
        << "a call whose object is gone never runs";

    // Two taps within one frame: a press and a release each take a frame, which must come.
    s.backend.pointerDown({10, 10});
    s.backend.pointerUp({10, 10});
    s.backend.pointerDown({20, 20});
    s.backend.pointerUp({20, 20});
    s.frames(1);
    // One event is taken per frame. After the first frame three of the four still wait, so the
    // next frame is due now; the three frames below use them up.
    EXPECT_EQ(s.runtime.nextScheduledTime(), s.runtime.time().time);
    s.frames(3);
    EXPECT_EQ(s.runtime.nextScheduledTime(), std::numeric_limits<double>::infinity());
}

}  // namespace
