/*
 * Checks how a sequence places tweens, intervals, callbacks and other sequences on one timeline
 * and plays them back. The tests build a sequence through its handle, advance the tween manager by
 * hand, and compare positions and callback counts with values worked out from the timeline.
 * Together they cover three concerns: order and start values, including long steps and loops; the
 * end of a sequence by completion, kill or loss of its owner or target; and refused additions. A
 * sequence has to be put together before its first update, since later additions are not taken.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/object.h"
#include "platform/scene/sprite.h"
#include "tween_world.h"

namespace {

using rt::Ease;
using rt::LoopType;
using rt::Vec3;

struct Sequences : TweenWorld {
    // Linear, so that a position tells directly how much time has passed: a move from 0 to 1 in
    // one second stands at 0.5 after half a second.
    rt::TweenHandle moveX(rt::Object& o, float to, float duration) {
        return tweens.localMoveX(o, to, duration).setEase(Ease::Linear);
    }
};

// A tile's shine: flashes in, fades out while growing, then removes itself.
struct Shine {
    rt::Object* object;
    rt::Sprite* sprite;
    // The raw pointers above dangle once the sequence has completed; this one can still be asked
    // whether the object is gone.
    std::weak_ptr<rt::Object> alive;
    bool completed = false;
    rt::TweenHandle sequence;

    // The completion handler captures this, so a Shine must stay where it was built while its
    // sequence runs.
    Shine(rt::Runtime& runtime, rt::TweenManager& tweens) {
        object = &runtime.create("shine");
        sprite = &object->add<rt::Sprite>("shine", rt::Vec2{1, 1}, rt::Color{1, 1, 1, 0});
        alive = object->weak();
        sequence = tweens.sequence(object);
        // The first fade takes 0 to 0.1 s. The second follows from 0.1 to 0.5 s, and the joined
        // growth starts along with it, which makes 0.5 s in total.
        sequence.append(tweens.fade(*sprite, 0.7f, 0.1f).setEase(Ease::Linear))
            .append(tweens.fade(*sprite, 0, 0.4f).setEase(Ease::Linear))
            .join(tweens.scale(*object, 1.5f, 0.4f))
            .onComplete([this, &runtime] {
                // Runs inside the sequence's own update and takes away both the sequence and the
                // object that owns it, so the manager must cope with either vanishing during a
                // callback.
                completed = true;
                sequence.kill();
                runtime.destroyImmediate(*object);
            });
    }
};

TEST_F(Sequences, ShineFlashesFadesWhileGrowingAndRemovesItself) {
    Shine shine(runtime, tweens);
    EXPECT_EQ(tweens.activeCount(), 1u);  // the sequence plays its tweens itself
    EXPECT_FLOAT_EQ(shine.sequence.duration(), 0.5f);
    for (int i = 0; i < 6; ++i) tweens.update(1.0 / 60);  // 0.1 s
    EXPECT_EQ(shine.sprite->color.a, 0.7f);
    EXPECT_EQ(shine.object->localScale(), (Vec3{1, 1, 1}));
    // At 0.3 s the second fade is half done: 0.7 falls to 0.35. The growth has no ease set and
    // uses the default: 1 + 0.5 * 0.75 = 1.375.
    for (int i = 0; i < 12; ++i) tweens.update(1.0 / 60);  // 0.3 s
    EXPECT_NEAR(shine.sprite->color.a, 0.35f, 1e-4f);
    EXPECT_NEAR(shine.object->localScale().x, 1.375f, 1e-4f);  // out-quad half way: 3/4
    EXPECT_FALSE(shine.completed);
    for (int i = 0; i < 12; ++i) tweens.update(1.0 / 60);  // 0.5 s
    EXPECT_TRUE(shine.completed);
    EXPECT_TRUE(shine.alive.expired());
    EXPECT_EQ(tweens.activeCount(), 0u);
    // Further updates after the removal must not touch the destroyed object.
    run(1);
}

TEST_F(Sequences, OneLongStepLandsWhereManySmallOnesDo) {
    Shine shine(runtime, tweens);
    // One step crosses the border between the fades. The first has to be finished at 0.7 before
    // the second reads its start, or the second would fade from the wrong value.
    tweens.update(0.3);
    EXPECT_NEAR(shine.sprite->color.a, 0.35f, 1e-5f);  // the second fade started from 0.7
    EXPECT_NEAR(shine.object->localScale().y, 1.375f, 1e-5f);
    tweens.update(5);
    EXPECT_TRUE(shine.completed);
    EXPECT_TRUE(shine.alive.expired());
}

TEST_F(Sequences, EachTweenStartsFromWhatItFindsWhenThePlayheadReachesIt) {
    rt::Object& o = make();
    auto seq = tweens.sequence();
    // On the timeline x goes from 0 to 1 in the first second and from 1 to 3 in the next, while y
    // runs from 1.5 to 2.5 s. At 1.25 s x is 1 + 2 * 0.25 = 1.5.
    seq.append(moveX(o, 1, 1))
        .append(moveX(o, 3, 1))
        .insert(1.5f, tweens.localMoveY(o, 5, 1).setEase(Ease::Linear));
    run(1.25, 0.05);
    EXPECT_NEAR(o.localPosition().x, 1.5f, 1e-4f);
    EXPECT_EQ(o.localPosition().y, 0);
    o.setLocalPosition({o.localPosition().x, 2, 0});  // before the y tween is reached
    run(0.75, 0.05);
    EXPECT_NEAR(o.localPosition().x, 3, 1e-4f);
    // y started from the 2 set by hand and is half way to 5 at 2 s: 3.5. A start value taken when
    // the sequence was built would give 2.5.
    EXPECT_NEAR(o.localPosition().y, 3.5f, 1e-4f);
}

TEST_F(Sequences, JoinIntervalAndCallbacksKeepTheirPlaces) {
    rt::Object& a = make();
    rt::Object& b = make();
    rt::Object& c = make();
    std::vector<std::pair<std::string, double>> log;
    double now = 0;
    // The text is captured by value because the parameter is gone when note returns; the log and
    // the time are captured by reference so that the time is read when the callback fires.
    auto note = [&](std::string what) { return [&, what] { log.emplace_back(what, now); }; };
    auto seq = tweens.sequence();
    // The timeline: a from 0 to 1 s with b joined until 0.5, callback "a" at 1, a gap until 1.5,
    // then c until 2 with callback "b" at its end. The callback "c" is inserted at 0.25 and does
    // not lengthen anything.
    seq.append(moveX(a, 1, 1))
        .join(moveX(b, 1, 0.5f))
        .appendCallback(note("a"))
        .appendInterval(0.5f)
        .append(moveX(c, 1, 0.5f))
        .appendCallback(note("b"))
        .insertCallback(0.25f, note("c"))
        .onComplete(note("done"));
    EXPECT_FLOAT_EQ(seq.duration(), 2);
    // Adding 0.05 repeatedly does not give exactly 0.5; the small margin prevents an extra step.
    while (now < 0.5 - 1e-9) {
        // The time moves before the update, so a callback logs the end of the step in which it
        // fires.
        now += 0.05;
        tweens.update(0.05);
    }
    EXPECT_NEAR(a.localPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(b.localPosition().x, 1);  // joined: started with a, and shorter
    EXPECT_EQ(c.localPosition().x, 0);
    while (now < 3) {
        now += 0.05;
        tweens.update(0.05);
    }
    ASSERT_EQ(log.size(), 4u);
    const char* order[] = {"c", "a", "b", "done"};
    const double at[] = {0.25, 1.0, 2.0, 2.0};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(log[i].first, order[i]);
        EXPECT_NEAR(log[i].second, at[i], 1e-6);
    }
    EXPECT_EQ(c.localPosition().x, 1);
}

// Even within a single step, callbacks see the objects as they are at that point of the timeline:
// x is 0 at the start and 1 at the end. The one inserted last at 0.5 s still fires before the one
// at 1 s.
TEST_F(Sequences, OneStepPastTheEndFiresEverythingInTimelineOrder) {
    rt::Object& o = make();
    std::vector<std::string> log;
    auto seq = tweens.sequence();
    seq.appendCallback([&] { log.push_back("start x=" + std::to_string(o.localPosition().x)); })
        .append(moveX(o, 1, 1))
        .appendCallback([&] { log.push_back("end x=" + std::to_string(o.localPosition().x)); })
        .insertCallback(0.5f, [&] { log.push_back("middle"); })
        .onComplete([&] { log.push_back("done"); });
    tweens.update(10);
    EXPECT_EQ(log,
              (std::vector<std::string>{"start x=0.000000", "middle", "end x=1.000000", "done"}));
}

TEST_F(Sequences, LoopsReplayFromTheCapturedStartsOrPlayBack) {
    rt::Object& r = make();
    rt::Object& later = make();
    rt::Object& y = make();
    int rPasses = 0, rDone = 0, yDone = 0;
    auto restart = tweens.sequence();
    // One pass lasts 1 s. At 1.25 s the second pass is a quarter through, so r is back at 0.25,
    // and the object whose move begins at 0.5 s has returned to 0.
    restart.append(moveX(r, 1, 1))
        .appendCallback([&] { ++rPasses; })
        .insert(0.5f, moveX(later, 1, 0.5f))
        .setLoops(2)
        .onComplete([&] { ++rDone; });
    auto yoyo = tweens.sequence();
    yoyo.append(moveX(y, 1, 1)).setLoops(2, LoopType::Yoyo).onComplete([&] { ++yDone; });
    run(1.25, 0.05);
    EXPECT_NEAR(r.localPosition().x, 0.25f, 1e-4f);
    EXPECT_EQ(later.localPosition().x, 0);  // rewound with the loop, not yet reached again
    // The yoyo is a quarter into its way back: 1 - 0.25. It therefore finishes at 0, whereas the
    // restarting sequence finishes at 1.
    EXPECT_NEAR(y.localPosition().x, 0.75f, 1e-4f);
    EXPECT_EQ(rPasses, 1);
    run(1, 0.05);
    EXPECT_EQ(r.localPosition().x, 1);
    EXPECT_EQ(y.localPosition().x, 0);
    EXPECT_EQ(rPasses, 2);
    // Completion is reported once, after the last loop, while the callback inside the sequence
    // fired once per pass.
    EXPECT_EQ(rDone, 1);
    EXPECT_EQ(yDone, 1);
}

TEST_F(Sequences, NestedSequencesFollowTheirParentBothWays) {
    rt::Object& o = make();
    auto inner = tweens.sequence();
    inner.append(moveX(o, 1, 0.5f)).append(moveX(o, 2, 0.5f));
    auto outer = tweens.sequence();
    // A pass is 2 s: one for y, one for the inner sequence. At 1.75 s the inner one stands at 0.75
    // s, half way from 1 to 2. At 2.25 s the way back has reached the same spot, so x is 1.5
    // again.
    outer.append(tweens.localMoveY(o, 1, 1).setEase(Ease::Linear))
        .append(inner)
        .setLoops(2, LoopType::Yoyo);
    EXPECT_FLOAT_EQ(outer.duration(), 2);
    EXPECT_EQ(tweens.activeCount(), 1u);
    run(1.75, 0.05);
    EXPECT_NEAR(o.localPosition().x, 1.5f, 1e-4f);
    run(0.5, 0.05);  // a quarter second into the way back
    EXPECT_NEAR(o.localPosition().x, 1.5f, 1e-4f);
    EXPECT_EQ(o.localPosition().y, 1);
    run(2, 0.05);
    EXPECT_EQ(o.localPosition(), (Vec3{0, 0, 0}));
    EXPECT_FALSE(outer.active());
}

TEST_F(Sequences, AnOwnedSequenceDiesWithItsOwner) {
    rt::Object& owner = make();
    rt::Object& moved = make();
    int calls = 0;
    auto seq = tweens.sequence(&owner);
    seq.append(moveX(moved, 1, 1)).appendCallback([&] { ++calls; }).onComplete([&] { ++calls; });
    run(0.5);
    // Destroying the owner ends the sequence without completing it: no callback fires, and the
    // moved object, which is not the owner, stays half way.
    runtime.destroyImmediate(owner);
    EXPECT_FALSE(seq.active());
    run(2);
    EXPECT_EQ(calls, 0);
    EXPECT_NEAR(moved.localPosition().x, 0.5f, 1e-3f);
}

TEST_F(Sequences, ATweenWhoseTargetWentIsSkippedAndTheRestPlaysOn) {
    rt::Object& a = make();
    rt::Object& b = make();
    int calls = 0;
    auto seq = tweens.sequence();
    seq.append(moveX(a, 1, 1))
        .append(moveX(b, 1, 1))
        .appendCallback([&] { ++calls; })
        .onComplete([&] { calls += 10; });
    run(0.5);
    // The lost tween still takes up its second on the timeline: at 1.5 s b is half way, not
    // finished.
    runtime.destroyImmediate(a);
    run(1, 0.05);
    EXPECT_NEAR(b.localPosition().x, 0.5f, 1e-4f);
    run(1);
    EXPECT_EQ(b.localPosition().x, 1);
    EXPECT_EQ(calls, 11);
}

TEST_F(Sequences, KillWithCompletePlaysOutTheRestAtOnce) {
    rt::Object& a = make();
    rt::Object& b = make();
    b.setLocalPosition({5, 0, 0});
    std::vector<std::string> log;
    auto seq = tweens.sequence();
    seq.append(moveX(a, 1, 1))
        .append(moveX(b, 6, 1))
        .appendCallback([&] { log.push_back("callback"); })
        .onComplete([&] { log.push_back("done"); });
    run(0.5);
    // With true, the rest is played to its end: a finishes, b goes through its whole move, and the
    // callback fires before completion.
    seq.kill(true);
    EXPECT_EQ(a.localPosition().x, 1);
    EXPECT_EQ(b.localPosition().x, 6);
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "done"}));
    EXPECT_FALSE(seq.active());
    // The handle now refers to an ended sequence; killing it again must not repeat the log
    // entries.
    seq.kill(true);
    run(1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Sequences, KillStopsItEvenFromItsOwnCallback) {
    rt::Object& a = make();
    rt::Object& b = make();
    int done = 0;
    rt::TweenHandle seq = tweens.sequence();
    // The handler uses seq by reference, so the handle must outlive the sequence's run.
    seq.append(moveX(a, 1, 0.5f))
        .appendCallback([&] { seq.kill(); })
        .append(moveX(b, 1, 0.5f))
        .onComplete([&] { ++done; });
    // The step reaches 0.25 s past the callback, yet b must not move: a kill takes effect within
    // the step that is being played.
    tweens.update(0.75);
    EXPECT_EQ(a.localPosition().x, 1);
    EXPECT_EQ(b.localPosition().x, 0);
    run(1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(Sequences, MisplacedTweensAreLeftWhereTheyWere) {
    rt::Object& o = make();
    rt::Object& p = make();
    auto first = tweens.sequence();
    auto second = tweens.sequence();
    auto shared = moveX(o, 1, 1);
    first.append(shared);
    // The first two additions are refused: the tween already belongs to first, and a sequence
    // cannot contain itself. The third is accepted, so second lasts as long as first.
    second.append(shared).append(second).append(first);  // taken; itself; a free sequence
    EXPECT_FLOAT_EQ(first.duration(), 1);
    EXPECT_FLOAT_EQ(second.duration(), 1);  // holds `first` only
    // Since second already holds first, accepting this would close a circle; the duration stays at
    // 1.
    first.append(second);                   // would hold itself
    EXPECT_FLOAT_EQ(first.duration(), 1);

    auto started = tweens.sequence();
    started.append(moveX(p, 1, 1));
    tweens.update(0.5);
    auto late = moveX(p, 5, 1);
    // The sequence has been updated once and its timeline is fixed. The refused tween is not lost
    // but stays active under the manager.
    started.append(late);  // too late: the tween plays on its own
    EXPECT_FLOAT_EQ(started.duration(), 1);
    EXPECT_TRUE(late.active());
}

// Zero length does not mean finished on creation: the sequence stays active until an update, so a
// completion handler attached after creation is still called.
TEST_F(Sequences, AnEmptySequenceEndsAtItsFirstUpdate) {
    int done = 0;
    auto holder = tweens.sequence().onComplete([&] { ++done; });
    EXPECT_TRUE(holder.active());
    tweens.update(1.0 / 60);
    EXPECT_FALSE(holder.active());
    EXPECT_EQ(done, 1);
    holder.kill();
}

}  // namespace
