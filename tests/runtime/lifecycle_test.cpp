/*
 * Pins down the order in which the runtime calls the hooks of behaviours, and when objects come
 * into being and go. Probe writes each hook to a shared log; the tests build scenes from lambdas,
 * run a set number of frames and compare the log, so that an extra or misplaced call fails as
 * well. Scene loads and ordinary destruction wait for a frame, which makes the number of frames
 * run before a check part of what is tested. The later tests turn to the objects themselves:
 * templates, parents and lookup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "test_world.h"

namespace {

using Log = std::vector<std::string>;

// Logs every hook it sees as "<name>.<hook>".
class Probe : public rt::Cloneable<Probe, rt::Behaviour> {
  public:
    Probe(Log* log, std::string name) : log(log), name(std::move(name)) {}
    // Not owned. A copy of a Probe takes over this pointer and the name, which is why copies of a
    // template log under the template's name.
    Log* log;
    std::string name;
    // Turned off where the number of frames would only fill the log with updates; onUpdate is
    // still called.
    bool logUpdates = true;
    // Extra steps a test can hang on a hook. They run after the hook has been logged, so whatever
    // they set off appears later in the log, and an empty one is skipped.
    std::function<void(Probe&)> onAwake, onStart, onUpdate;
    void note(const char* hook) { log->push_back(name + "." + hook); }
    void awake() override {
        note("awake");
        if (onAwake) onAwake(*this);
    }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void start() override {
        note("start");
        if (onStart) onStart(*this);
    }
    void update() override {
        if (logUpdates) note("update");
        if (onUpdate) onUpdate(*this);
    }
    void onDestroy() override { note("destroy"); }
};

TEST(Lifecycle, LoadedSceneAwakesEverythingBeforeAnyStartAndStartsBeforeUpdate) {
    Log log;  // outlives the world, whose teardown still logs
    TestWorld w;
    w.runtime.registerScene("A", [&](rt::Runtime& rt) {
        rt.create("a").add<Probe>(&log, "a");
        rt::Object& b = rt.create("b");
        b.add<Probe>(&log, "b");
        rt.create("c", &b).add<Probe>(&log, "c");
    });
    w.runtime.loadScene("A");
    EXPECT_TRUE(log.empty()) << "the load waits for a frame boundary";
    // The first frame does the load, the wake-ups, the starts and one round of updates; the second
    // adds updates alone. The child "c" has no special place and follows in the order of creation.
    w.frames(2);
    const Log expected{"a.awake",  "a.enable", "b.awake",  "b.enable", "c.awake",
                       "c.enable", "a.start",  "b.start",  "c.start",  "a.update",
                       "b.update", "c.update", "a.update", "b.update", "c.update"};
    EXPECT_EQ(log, expected);
}

TEST(Lifecycle, ObjectsCreatedDuringATickStartOnTheNextTick) {
    Log log;  // outlives the world, whose teardown still logs
    TestWorld w;
    w.runtime.registerScene("A", [&](rt::Runtime& rt) {
        auto& spawner = rt.create("spawner").add<Probe>(&log, "s");
        spawner.logUpdates = false;
        spawner.onUpdate = [&](Probe& p) {
            // The frame number is 1 in the first update, so a single object is spawned however
            // many frames run.
            if (p.runtime().time().frame == 1) p.runtime().create("late").add<Probe>(&log, "late");
        };
    });
    w.runtime.loadScene("A");
    w.frames(1);
    // "late" wakes and is enabled inside the call that adds it, but its start is held back until
    // the next tick.
    EXPECT_EQ(log, (Log{"s.awake", "s.enable", "s.start", "late.awake", "late.enable"}));
    w.frames(1);
    // Read from the end: in its first full tick the object starts and is then updated.
    EXPECT_EQ(log.back(), "late.update");
    EXPECT_EQ(log[log.size() - 2], "late.start");
}

TEST(Lifecycle, ABehaviourStartsBeforeTheObjectsItsAwakeCreated) {
    Log log;  // outlives the world, whose teardown still logs
    TestWorld w;
    w.runtime.registerScene("A", [&](rt::Runtime& rt) {
        auto& maker = rt.create("maker").add<Probe>(&log, "m");
        maker.logUpdates = false;
        // Runs while "m" is waking and not yet enabled, so the wake-up and enabling of "made" fall
        // between m.awake and m.enable. The starts still go by age, with "m" first.
        maker.onAwake = [&](Probe& self) {
            self.runtime().create("made").add<Probe>(&log, "made").logUpdates = false;
        };
    });
    w.runtime.loadScene("A");
    w.frames(1);
    EXPECT_EQ(log,
              (Log{"m.awake", "made.awake", "made.enable", "m.enable", "m.start", "made.start"}));
}

TEST(Lifecycle, InactiveObjectsWakeWhenActivatedAndSceneChangeDestroysAllButKeptObjects) {
    Log log;  // outlives the world, whose teardown still logs
    TestWorld w;
    rt::Object* hidden = nullptr;
    w.runtime.registerScene("A", [&](rt::Runtime& rt) {
        hidden = &rt.create("hidden");
        // The probe is added while its object is still active, yet it logs nothing: objects of a
        // scene wake only after its builder has returned, and by then this one is inactive.
        hidden->add<Probe>(&log, "h").logUpdates = false;
        hidden->setActive(false);
        rt::Object& kept = rt.create("kept");
        kept.add<Probe>(&log, "k").logUpdates = false;
        rt.dontDestroyOnLoad(kept);
    });
    w.runtime.registerScene("B", [&](rt::Runtime& rt) { rt.create("fresh"); });
    w.runtime.loadScene("A");
    w.frames(1);
    EXPECT_EQ(log, (Log{"k.awake", "k.enable", "k.start"}));
    log.clear();
    // Wakes and enables within the call, without a frame. It is switched off again before a tick
    // comes, so it never starts.
    hidden->setActive(true);
    EXPECT_EQ(log, (Log{"h.awake", "h.enable"}));
    hidden->setActive(false);
    EXPECT_EQ(log.back(), "h.disable");
    log.clear();
    w.runtime.loadScene("B");
    w.frames(1);
    // No h.disable, since the object was already inactive, and nothing from "k", which is carried
    // over to the new scene.
    EXPECT_EQ(log, (Log{"h.destroy"}));
    EXPECT_NE(w.runtime.find("kept"), nullptr);
    EXPECT_NE(w.runtime.find("fresh"), nullptr);
    EXPECT_EQ(w.runtime.find("hidden"), nullptr);
    EXPECT_EQ(w.runtime.activeScene(), "B");
}

TEST(Lifecycle, SceneLoadRequestedDuringAwakeHappensAfterTheCurrentStep) {
    Log log;  // outlives the world, whose teardown still logs
    TestWorld w;
    w.runtime.registerScene("Title", [&](rt::Runtime& rt) {
        auto& p = rt.create("title").add<Probe>(&log, "t");
        p.logUpdates = false;
        // Asks for the next scene from inside a hook of the current one. Loaded on the spot, this
        // would destroy the object whose awake is still running.
        p.onAwake = [](Probe& self) { self.runtime().loadScene("Opening"); };
    });
    w.runtime.registerScene("Opening", [&](rt::Runtime& rt) {
        rt.create("opening").add<Probe>(&log, "o").logUpdates = false;
    });
    w.runtime.loadScene("Title");
    w.frames(1);
    EXPECT_EQ(w.runtime.activeScene(), "Title");
    // The change comes with the second frame. The old scene is disabled and destroyed before the
    // new one wakes, so the two do not overlap in the log.
    w.frames(1);
    EXPECT_EQ(w.runtime.activeScene(), "Opening");
    EXPECT_EQ(log, (Log{"t.awake", "t.enable", "t.start", "t.disable", "t.destroy", "o.awake",
                        "o.enable", "o.start"}));
}

TEST(Objects, TemplatesAreCopiedWithCloneNamesAndChangesToTheTemplateReachLaterCopies) {
    Log log;  // outlives the world, whose teardown still logs
    TestWorld w;
    w.runtime.registerScene("A", [](rt::Runtime&) {});
    w.runtime.loadScene("A");
    w.frames(1);
    rt::Object& tmpl = w.runtime.createTemplate("fixSpark");
    tmpl.setTag("marker");
    tmpl.setLayer(8);
    // An object created under a template belongs to it: it is copied along with the template and
    // keeps its plain name, while the copied root gets "(Clone)".
    rt::Object& child = w.runtime.create("inner", &tmpl);
    child.setLocalPosition({1, 2, 0});
    tmpl.add<Probe>(&log, "tmpl").logUpdates = false;
    w.frames(3);
    EXPECT_TRUE(log.empty()) << "a template never runs";
    EXPECT_EQ(w.runtime.find("fixSpark"), nullptr) << "a template is not in the scene";

    rt::Object& a = w.runtime.instantiate(tmpl);
    // Changed between the two copies: a has to keep the tag it was copied with, and b has to get
    // the new one.
    tmpl.setTag("changed");
    rt::Object& b = w.runtime.instantiate(tmpl);
    EXPECT_EQ(a.name(), "fixSpark(Clone)");
    EXPECT_EQ(a.layer(), 8);
    EXPECT_EQ(a.tag(), "marker");
    EXPECT_EQ(b.tag(), "changed");
    ASSERT_EQ(a.childCount(), 1u);
    EXPECT_EQ(a.child(0)->name(), "inner");
    EXPECT_EQ(a.child(0)->localPosition(), (rt::Vec3{1, 2, 0}));
    // Both copies woke inside instantiate, as no frame has run since.
    EXPECT_EQ(log, (Log{"tmpl.awake", "tmpl.enable", "tmpl.awake", "tmpl.enable"}));
    EXPECT_NE(a.id(), b.id());
    EXPECT_EQ(w.runtime.find("fixSpark(Clone)"), &a);
}

TEST(Objects, DestroyWaitsForTheEndOfTheFrameAndImmediateDestroyIsAtOnce) {
    Log log;  // outlives the world, whose teardown still logs
    TestWorld w;
    w.runtime.registerScene("A", [](rt::Runtime&) {});
    w.runtime.loadScene("A");
    w.frames(1);
    rt::Object& a = w.runtime.create("a");
    a.add<Probe>(&log, "a").logUpdates = false;
    // A weak handle can tell whether the object still exists; the reference a must not be used
    // after the frame that destroys it.
    auto weakA = a.weak();
    w.runtime.destroy(a);
    EXPECT_FALSE(weakA.expired());
    w.frames(1);
    EXPECT_TRUE(weakA.expired());

    rt::Object& b = w.runtime.create("b");
    auto weakB = b.weak();
    w.runtime.destroy(b, 0.5);
    // The destruction is due at 0.5: after 0.45 the object is still there, and 0.1 more makes
    // 0.55, by which it has to be gone.
    w.run(0.45);
    EXPECT_FALSE(weakB.expired());
    w.run(0.1);
    EXPECT_TRUE(weakB.expired());

    rt::Object& c = w.runtime.create("c");
    w.runtime.create("child", &c);
    auto weakC = c.weak();
    // Takes the children along and needs no frame.
    w.runtime.destroyImmediate(c);
    EXPECT_TRUE(weakC.expired());
    EXPECT_EQ(w.runtime.find("child"), nullptr);
}

TEST(Objects, ReparentingKeepsOrResetsTheWorldTransform) {
    TestWorld w;
    rt::Object& parent = w.runtime.create("parent");
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalScale({2, 2, 1});
    parent.setLocalEulerAngles({0, 0, 90});
    rt::Object& o = w.runtime.create("o");
    o.setLocalPosition({1, 1, 0});
    // true keeps the world transform: the local values are worked out anew, so o stays at (1, 1)
    // with scale 1 under a parent that is moved, doubled and turned.
    o.setParent(&parent, true);
    const rt::Vec3 p = o.position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 1, 1e-5);
    EXPECT_NEAR(o.lossyScale().x, 1, 1e-5);

    rt::Object& q = w.runtime.create("q");
    q.setLocalPosition({1, 0, 0});
    // false keeps the local values and lets the object jump: the parent's offset of 10 is added to
    // the scaled and turned point, which gives (10, 2).
    q.setParent(&parent, false);
    EXPECT_NEAR(q.position().x, 10, 1e-5);  // (1,0) scaled by 2 and turned a quarter: (0,2)
    EXPECT_NEAR(q.position().y, 2, 1e-5);

    // q joined the parent after o and so starts as the second child; moving it to the front pushes
    // o from index 0 to 1.
    q.setAsFirstSibling();
    EXPECT_EQ(parent.child(0), &q);
    EXPECT_EQ(q.siblingIndex(), 0);
    EXPECT_EQ(o.siblingIndex(), 1);
}

TEST(Objects, FindByNameTagAndPathSkipsInactiveForNameAndTag) {
    TestWorld w;
    rt::Object& canvas = w.runtime.create("Canvas");
    rt::Object& win = w.runtime.create("WinUI", &canvas);
    w.runtime.create("Button", &win).setTag("tile");
    // The button itself stays active; it drops out of the searches by name and tag because its
    // parent is off.
    win.setActive(false);
    EXPECT_EQ(w.runtime.find("Button"), nullptr);
    EXPECT_TRUE(w.runtime.findAllWithTag("tile").empty());
    EXPECT_NE(w.runtime.findPath("Canvas/WinUI/Button"), nullptr);
    // The path need not begin at a root: a single name finds an object two levels down, even under
    // an inactive parent.
    EXPECT_NE(w.runtime.findPath("Button"), nullptr);
    win.setActive(true);
    EXPECT_EQ(w.runtime.findAllWithTag("tile").size(), 1u);
}

}  // namespace
