// What owns a routine, a delayed call and a tween, and when each stops; which objects a scene
// load keeps; the app's background and focus changes as behaviours see them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/tween/tween.h"
#include "test_world.h"

namespace {

// The body runs to its first co_await as soon as the routine starts, so it counts 1 at once and
// one more on each frame that resumes it. The coroutine holds only a reference to count, so the
// int must outlive the last resume.
rt::Routine countFrames(int& count) {
    for (;;) {
        ++count;
        co_await rt::nextFrame();
    }
}

// Restarts its counting routine every time it is enabled, like a blinking cursor would.
class Blinker : public rt::Cloneable<Blinker, rt::Behaviour> {
  public:
    explicit Blinker(int* count) : count(count) {}
    int* count;
    // Nothing here stops the previous routine. The class relies on deactivation having ended it;
    // otherwise a second enable would leave two routines counting into the same int.
    void onEnable() override { startRoutine(countFrames(*count)); }
};

TEST(Routines, StopWhenTheirObjectIsDeactivatedSoARestartRunsOnlyOne) {
    TestWorld w;
    int count = 0;
    rt::Object& o = w.runtime.create("o");
    o.add<Blinker>(&count);  // enabled at once: counts 1
    w.frames(2);
    EXPECT_EQ(count, 3);
    o.setActive(false);
    w.frames(3);
    EXPECT_EQ(count, 3) << "an inactive object's routine does not resume";
    o.setActive(true);  // counts 4 at once
    // One routine takes the count from 3 to 4 on reactivation and to 6 after two frames. Had the
    // old one survived too, each frame would add 2 and the count would reach 8.
    w.frames(2);
    EXPECT_EQ(count, 6) << "one routine after the restart, not two";

    // Deactivating a parent stops the routines of the whole subtree.
    rt::Object& parent = w.runtime.create("parent");
    rt::Object& child = w.runtime.create("child", &parent);
    int childCount = 0;
    child.add<Blinker>(&childCount);
    parent.setActive(false);
    w.frames(2);
    EXPECT_EQ(childCount, 1);
}

TEST(Routines, TheHandleStopsOneRoutineAndAnInactiveObjectStartsNone) {
    TestWorld w;
    rt::Object& o = w.runtime.create("o");
    int stopped = 0, kept = 0;
    // Adding the Blinker already starts a routine on kept, so the object runs two once a is
    // started. Over the five frames kept goes from 1 to 6, while stopped ends at 1 + 2 = 3.
    auto& host = o.add<Blinker>(&kept);
    rt::RoutineHandle a = host.startRoutine(countFrames(stopped));
    EXPECT_TRUE(a.running());
    w.frames(2);
    a.stop();
    EXPECT_FALSE(a.running());
    w.frames(3);
    EXPECT_EQ(stopped, 3);
    EXPECT_GT(kept, 3) << "the object's other routine goes on";
    a.stop();  // a second stop, after the routine is gone, does nothing

    // Counts once on starting and once on the first frame, then ends by itself. The second of the
    // two frames run below shows that nothing is counted after the end.
    auto finite = [](int& n) -> rt::Routine {
        ++n;
        co_await rt::nextFrame();
        ++n;
    };
    int n = 0;
    rt::RoutineHandle b = host.startRoutine(finite(n));
    w.frames(2);
    EXPECT_EQ(n, 2);
    EXPECT_FALSE(b.running()) << "a finished routine";

    o.setActive(false);
    int never = 0;
    // Not even the part before the first co_await may run here: on an active object never would be
    // 1 at once. The caller still gets a handle, which reports that nothing is running.
    rt::RoutineHandle c = host.startRoutine(countFrames(never));
    EXPECT_EQ(never, 0);
    EXPECT_FALSE(c.running());
}

// A scene controller that leaves callbacks behind without binding them to one of its objects.
class Leaver : public rt::Cloneable<Leaver, rt::Behaviour> {
  public:
    std::vector<std::string>* log = nullptr;
    // Target of the one tween that outlives this object, which is why that tween's callback copies
    // the log pointer instead of capturing this.
    rt::Object* kept = nullptr;
    // Needs log and kept, which the scene's builder assigns only after add has returned. onEnable
    // would be too early for them, since a component is enabled during add.
    void start() override {
        auto& tw = runtime().tweens();
        tw.sequence().appendInterval(0.5f).appendCallback([this] { log->push_back("sequence"); });
        tw.value(0, 1, 0.5f, nullptr).onComplete([this] { log->push_back("value"); });
        runtime().scheduler().invoke(0.5, [this] { log->push_back("call"); }, {}, nullptr, {});
        // The lambda is a temporary that is gone once this statement ends, while the routine
        // resumes half a second later. A capture would dangle by then, so the log is passed as a
        // parameter, which the coroutine keeps in its own frame.
        runtime().scheduler().startOwnerless([](std::vector<std::string>& l) -> rt::Routine {
            co_await rt::seconds(0.5);
            l.push_back("routine");
        }(*log));
        // Bound to an object kept across the load: this one is not the scene's.
        tw.scale(*kept, 2, 0.5f).onComplete([l = log] { l->push_back("kept tween"); });
    }
};

TEST(SceneLoad, DropsTheOldScenesUnboundTweensDelayedCallsAndRoutines) {
    TestWorld w;
    std::vector<std::string> log;
    rt::Object& kept = w.runtime.create("kept");
    w.runtime.dontDestroyOnLoad(kept);
    w.runtime.registerScene("A", [&](rt::Runtime& rt) {
        auto& l = rt.create("leaver").add<Leaver>();
        l.log = &log;
        l.kept = &kept;
    });
    w.runtime.registerScene("B", [](rt::Runtime& rt) { rt.create("fresh"); });
    w.runtime.loadScene("A");
    // Two frames let start() set everything going yet stay short of the 0.5 s delays. The full
    // second after the load then passes them, so any survivor would show in the log.
    w.frames(2);
    w.runtime.loadScene("B");
    w.run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"kept tween"}));

    // Made while B is showing, they run as before.
    log.clear();
    w.runtime.tweens().value(0, 1, 0.2f, nullptr).onComplete([&] { log.push_back("value"); });
    w.runtime.scheduler().invoke(0.2, [&] { log.push_back("call"); }, {}, nullptr, {});
    w.run(0.5);
    // The comparison covers order too: the delayed call is expected before the tween's completion,
    // though both last 0.2 s and the tween is made first.
    EXPECT_EQ(log, (std::vector<std::string>{"call", "value"}));
}

TEST(SceneLoad, KeepsOnlyTheKeptObjectAndItsChildrenWhereTheyWere) {
    TestWorld w;
    rt::Object* keptChild = nullptr;
    w.runtime.registerScene("A", [&](rt::Runtime& rt) {
        rt::Object& root = rt.create("root");
        root.setLocalPosition({10, 0, 0});
        rt.create("sibling", &root);
        rt::Object& services = rt.create("services", &root);
        services.setLocalPosition({1, 2, 0});
        keptChild = &rt.create("servicePart", &services);
        rt.dontDestroyOnLoad(services);
    });
    w.runtime.registerScene("B", [](rt::Runtime& rt) { rt.create("fresh"); });
    w.runtime.loadScene("A");
    w.frames(1);
    w.runtime.loadScene("B");
    w.frames(1);
    EXPECT_EQ(w.runtime.findPath("root"), nullptr);
    EXPECT_EQ(w.runtime.findPath("sibling"), nullptr);
    rt::Object* services = w.runtime.findPath("services");
    ASSERT_NE(services, nullptr);
    EXPECT_EQ(services->parent(), nullptr);
    // The old parent stood at x = 10 and the local position was (1, 2), so the world position was
    // (11, 2). Losing the parent without adjusting the local position would give x = 1.
    EXPECT_NEAR(services->position().x, 11, 1e-5);
    EXPECT_NEAR(services->position().y, 2, 1e-5);
    // Comparing addresses shows that the child is the same object as before the load, not a copy
    // under the same name.
    EXPECT_EQ(w.runtime.findPath("services/servicePart"), keptChild);
}

// Writes both callbacks into one list, so a test can check their order relative to each other as
// well as their number.
class AppWatcher : public rt::Cloneable<AppWatcher, rt::Behaviour> {
  public:
    std::vector<std::string> seen;
    void onApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void onApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
};

TEST(AppState, BackgroundAndFocusReachBehavioursOncePerChangeAndClosingPausesFirst) {
    TestWorld w;
    auto& watcher = w.runtime.create("watcher").add<AppWatcher>();
    auto& disabled = w.runtime.create("disabled").add<AppWatcher>();
    disabled.setEnabled(false);
    w.frames(1);

    w.backend.focusLost();
    w.backend.background();
    w.backend.background();  // a window may report hidden after minimised
    w.frames(1);
    EXPECT_TRUE(w.runtime.inBackground());
    w.backend.foreground();
    w.backend.focusGained();
    w.frames(1);
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_TRUE(disabled.seen.empty());

    watcher.seen.clear();
    // The app is back in the foreground by now, so the pause expected below comes from quitting
    // itself, and no blur comes with it.
    w.backend.inject({rt::InputEvent::Type::Quit, {}});
    w.frames(1);
    EXPECT_TRUE(w.runtime.quitRequested());
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"pause"}));
    w.frames(1);
    EXPECT_EQ(watcher.seen.size(), 1u) << "closing pauses once";
}

}  // namespace
