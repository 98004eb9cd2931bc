/*
 * Fixes the rules of the tween manager and its handles: timing, loops, relative ends, completion,
 * killing and the life of targets. A test creates tweens, sets them up through the returned
 * handle, advances time by hand and then looks at the object and at a count of callbacks. Time
 * steps matter, because start values are read when a tween begins to play and not when it is
 * created. The last test leaves the fixture and lets a runtime drive its own manager through frame
 * ticks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/object.h"
#include "platform/scene/sprite.h"
#include "platform/ui/ui.h"
#include "tween_world.h"

namespace {

using rt::Ease;
using rt::LoopType;
using rt::Vec3;

using Tweens = TweenWorld;

TEST_F(Tweens, LinearIsHalfWayAtHalfTimeAndTheDefaultEaseIsAheadOfIt) {
    rt::Object& a = make();
    rt::Object& b = make();
    tweens.localMove(a, {2, 0, 0}, 1).setEase(Ease::Linear);
    tweens.localMove(b, {2, 0, 0}, 1);
    // Half of the 0 to 2 move: the linear tween stands at 1, the default one at 0.75 * 2 = 1.5.
    run(0.5, 0.1);
    EXPECT_NEAR(a.localPosition().x, 1, 1e-5f);
    EXPECT_NEAR(b.localPosition().x, 1.5f, 1e-5f);  // out-quad at 0.5 is 0.75
    run(0.5, 0.1);
    EXPECT_EQ(a.localPosition(), (Vec3{2, 0, 0}));
    EXPECT_EQ(b.localPosition(), (Vec3{2, 0, 0}));
}

TEST_F(Tweens, StartValueIsReadWhenTheDelayEnds) {
    rt::Object& o = make();
    tweens.localMoveX(o, 10, 1).setDelay(1).setEase(Ease::Linear);
    run(0.5, 0.05);
    EXPECT_EQ(o.localPosition().x, 0);
    o.setLocalPosition({4, 1, 2});  // moved by someone else before the tween starts
    // 1.5 s in all is half way through the move. From the 4 found at the end of the delay to 10
    // that is 7; a start read at creation would give 5.
    run(1.0, 0.05);
    EXPECT_NEAR(o.localPosition().x, 7, 1e-4f);
    EXPECT_EQ(o.localPosition().y, 1);  // one axis only
    EXPECT_EQ(o.localPosition().z, 2);
}

TEST_F(Tweens, LoopsRestartYoyoAndEndless) {
    struct Case {
        int loops;
        LoopType type;
        double at;
        float x;  // progress 0..1 from 0 to 1, linear
        bool stillActive;
    };
    // With yoyo the odd passes run forward and the even ones back. At 1.25 the second pass has
    // gone a quarter of the way back, giving 0.75; at 11.25 the twelfth pass does the same. A
    // finished yoyo rests on 0 after an even number of loops and on 1 after an odd number.
    const Case cases[] = {
        {2, LoopType::Restart, 1.25, 0.25f, true},
        {2, LoopType::Yoyo, 1.25, 0.75f, true},
        {3, LoopType::Yoyo, 2.25, 0.25f, true},
        {2, LoopType::Restart, 5, 1, false},
        {2, LoopType::Yoyo, 5, 0, false},
        {3, LoopType::Yoyo, 5, 1, false},
        {-1, LoopType::Restart, 10.25, 0.25f, true},
        {-1, LoopType::Yoyo, 11.25, 0.75f, true},
    };
    for (const Case& c : cases) {
        // A manager for each case ends the endless tweens with their case.
        rt::TweenManager m;
        rt::Object& o = make();
        int completed = 0;
        auto h =
            m.localMoveX(o, 1, 1).setEase(Ease::Linear).setLoops(c.loops, c.type).onComplete([&] {
                ++completed;
            });
        // The slack absorbs rounding in the summed steps. Without it a sum just short of the
        // target would add another 0.05 s, far more than the position tolerance allows.
        for (double t = 0; t < c.at - 1e-9; t += 0.05) m.update(0.05);
        SCOPED_TRACE(testing::Message()
                     << c.loops << " loops, type " << static_cast<int>(c.type) << " at " << c.at);
        EXPECT_NEAR(o.localPosition().x, c.x, 1e-4f);
        EXPECT_EQ(h.active(), c.stillActive);
        // An endless tween counts as active here, so it must not have reported completion.
        EXPECT_EQ(completed, c.stillActive ? 0 : 1);
        if (!c.stillActive) {
            EXPECT_EQ(o.localPosition().x, c.x);  // exactly on the end value
        }
    }
}

TEST_F(Tweens, LeftoverTimeCarriesAcrossLoopsOnLongFrames) {
    rt::Object& whole = make();
    rt::Object& split = make();
    int wholeDone = 0, splitDone = 0;
    tweens.localMoveX(whole, 1, 0.1f)
        .setEase(Ease::Linear)
        .setLoops(2, LoopType::Yoyo)
        .onComplete([&] { ++wholeDone; });
    tweens.localMoveX(split, 1, 0.1f)
        .setEase(Ease::Linear)
        .setLoops(2, LoopType::Yoyo)
        .onComplete([&] { ++splitDone; });
    // The first loop uses 0.1 s and the remaining 0.05 s goes into the way back. If the remainder
    // were dropped, x would still be 1.
    tweens.update(0.15);
    // Both half way back in the second loop.
    EXPECT_NEAR(whole.localPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(split.localPosition().x, 0.5f, 1e-5f);
    tweens.update(0.1);  // 0.25 s in all: past the end, which is the start again
    EXPECT_EQ(whole.localPosition().x, 0);
    EXPECT_EQ(wholeDone, 1);
    EXPECT_EQ(splitDone, 1);
    // Finished tweens no longer count as active, even straight after the update that ended them.
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(Tweens, AFrameSumThatMeetsTheDurationEndsOnThatFrame) {
    // Six frames of 1/60 s make 0.1 s only up to rounding; the tween must end on the sixth.
    rt::Object& o = make();
    int done = 0;
    // As a float 0.1 lies slightly above the decimal value, so six frames add up to a hair less
    // than the duration. A strict comparison would need a seventh frame.
    tweens.localMoveX(o, 1, 0.1f).onComplete([&] { ++done; });
    for (int i = 0; i < 6; ++i) tweens.update(1.0 / 60);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(o.localPosition().x, 1);
}

TEST_F(Tweens, RelativeEndsAreOffsetsFromTheStart) {
    rt::Object& o = make();
    o.setLocalPosition({1, 2, 3});
    o.setLocalScale({2, 2, 2});
    tweens.localMove(o, {1, 1, 0}, 1).setRelative();
    tweens.scale(o, {-1, 0, 1}, 1).setRelative();
    // Starts at a value the tween cannot produce, so a setter that never ran would show.
    float last = -1;
    tweens.value(5, 2, 1, [&](float v) { last = v; }).setRelative();
    // The given ends are added to the starts: the position x goes from 1 to 1 + 1 = 2, the scale x
    // from 2 to 2 - 1 = 1 and the free value from 5 to 5 + 2 = 7.
    run(1, 0.25);
    EXPECT_EQ(o.localPosition(), (Vec3{2, 3, 3}));
    EXPECT_EQ(o.localScale(), (Vec3{1, 2, 3}));
    EXPECT_EQ(last, 7);
}

TEST_F(Tweens, OnCompleteRunsOnceAfterTheFinalValueIsApplied) {
    rt::Object& o = make();
    std::vector<float> seen;
    auto h =
        tweens.localMoveX(o, 10, 0.3f).onComplete([&] { seen.push_back(o.localPosition().x); });
    run(1, 0.1);
    // One check covers both rules: a single element means a single call, and its value of 10 means
    // the position was final when the callback ran.
    EXPECT_EQ(seen, std::vector<float>{10});
    EXPECT_FALSE(h.active());
    h.kill(true);  // already over: nothing more
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(Tweens, EndlessTweensNeverComplete) {
    rt::Object& o = make();
    int done = 0;
    auto h = tweens.localMoveX(o, 1, 0.1f).setLoops(-1).onComplete([&] { ++done; });
    // Each 0.25 s frame spans two and a half loops of 0.1 s, so loop ends are crossed within an
    // update many times over without completing the tween.
    run(100, 0.25);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(h.active());
    EXPECT_EQ(tweens.activeCount(), 1u);
}

TEST_F(Tweens, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
    rt::Object& stopped = make();
    rt::Object& finished = make();
    rt::Object& waiting = make();
    rt::Object& yoyo = make();
    // Each callback adds its own power of ten, so the sum tells which ones ran: 110 means the
    // second and third did and the plainly killed first did not.
    int calls = 0;
    auto a = tweens.localMoveX(stopped, 1, 1).setEase(Ease::Linear).onComplete([&] { ++calls; });
    auto b = tweens.localMoveX(finished, 1, 1).onComplete([&] { calls += 10; });
    auto c = tweens.localMoveX(waiting, 1, 1).setDelay(5).onComplete([&] { calls += 100; });
    auto d = tweens.localMoveX(yoyo, 1, 1).setLoops(2, LoopType::Yoyo);
    run(0.5, 0.1);
    a.kill();
    b.kill(true);
    c.kill(true);  // still in its delay: starts and ends at once
    d.kill(true);  // the end of an even yoyo is its start
    EXPECT_NEAR(stopped.localPosition().x, 0.5f, 1e-5f);
    EXPECT_EQ(finished.localPosition().x, 1);
    EXPECT_EQ(waiting.localPosition().x, 1);
    EXPECT_EQ(yoyo.localPosition().x, 0);
    EXPECT_EQ(calls, 110);
    EXPECT_EQ(tweens.activeCount(), 0u);
    // More time must neither move the killed tween on nor repeat a callback.
    run(1, 0.1);
    EXPECT_NEAR(stopped.localPosition().x, 0.5f, 1e-5f);
    EXPECT_EQ(calls, 110);
}

TEST_F(Tweens, HandlesAreSafeOnceTheTweenIsGone) {
    rt::TweenHandle none;
    // A handle that never had a tween still accepts the whole chain, and each call returns a
    // handle to go on with.
    none.setEase(Ease::InBack).setDelay(1).setLoops(3).onComplete([] {}).kill(true);
    EXPECT_FALSE(none.active());
    EXPECT_EQ(none.duration(), 0);

    rt::Object& o = make();
    auto h = tweens.localMoveX(o, 1, 0.5f);
    EXPECT_EQ(h.duration(), 0.5f);
    run(1);
    // The tween ended at 0.5 s. Asking for endless loops now must not revive it, and the kill must
    // not apply a value again.
    h.setEase(Ease::Linear).setLoops(-1).append(none).kill(true);
    EXPECT_FALSE(h.active());
    EXPECT_EQ(o.localPosition().x, 1);
    {
        // The inner scope destroys the manager while its tween is still running, leaving the
        // handle to outlive both.
        rt::TweenManager gone;
        h = gone.localMoveX(o, 2, 1);
    }
    h.kill(true);  // the manager itself is gone
    EXPECT_FALSE(h.active());
}

TEST_F(Tweens, ATweenDiesSilentlyWithItsTarget) {
    rt::Object& o = make();
    rt::Object& withSprite = make();
    rt::Object& owner = make();
    auto& sprite = withSprite.add<rt::Sprite>();
    int calls = 0;
    tweens.localMoveX(o, 1, 1).onComplete([&] { ++calls; });
    tweens.fade(sprite, 0, 1).onComplete([&] { ++calls; });
    // A free value has no object of its own to animate. The owner passed last ties its life to
    // one.
    tweens
        .value(
            0, 1, 1, [&](float) { ++calls; }, &owner)
        .setDelay(0.5f);
    run(0.25);
    // Counts from zero again, so that the final check covers just the time after the targets are
    // gone.
    calls = 0;
    runtime.destroyImmediate(o);
    runtime.destroyImmediate(owner);
    withSprite.removeComponent(&sprite);  // a component target may go while its object stays
    // No update has run since the removals: the tweens must stop counting as soon as their targets
    // go.
    EXPECT_EQ(tweens.activeCount(), 0u);
    run(2);
    EXPECT_EQ(calls, 0);
}

// A copy of a tweened object has a life of its own: the copy going leaves the original's tweens
// running, and the original going stops only its own.
TEST_F(Tweens, ACopyOfATweenedObjectIsATargetOfItsOwn) {
    rt::Object& original = make("original");
    auto& sprite = original.add<rt::Sprite>();
    tweens.fade(sprite, 0, 1).setEase(Ease::Linear);
    tweens.localMoveX(original, 1, 1).setEase(Ease::Linear);
    // The copy is made while two tweens run on the original. With its own fade added there are
    // three, and two must remain once the copy is destroyed.
    rt::Object& copy = runtime.instantiate(original);
    tweens.fade(*copy.get<rt::Sprite>(), 0, 1).setEase(Ease::Linear);
    run(0.25);
    runtime.destroyImmediate(copy);
    EXPECT_EQ(tweens.activeCount(), 2u);
    run(0.25);
    // Half of the 1 s fade and move is over, so destroying the copy has not held the original's
    // tweens up.
    EXPECT_NEAR(sprite.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(original.localPosition().x, 0.5f, 1e-4f);

    rt::Object& second = runtime.instantiate(original);
    tweens.localMoveX(second, 2, 1);
    runtime.destroyImmediate(original);
    // The original takes its fade and its move with it, which leaves the move of the second copy.
    EXPECT_EQ(tweens.activeCount(), 1u);
}

TEST_F(Tweens, UpdatesRunInCreationOrderAndNewTweensWaitForTheNextUpdate) {
    rt::Object& o = make();
    tweens.localMoveX(o, 1, 1).setEase(Ease::Linear);
    tweens.localMoveX(o, 3, 1).setEase(Ease::Linear);  // made later, applied later: it wins
    tweens.update(0.5);
    // The first tween writes 0.5, the second reads that as its start and goes half way to 3: 0.5 +
    // 2.5 * 0.5 = 1.75.
    EXPECT_NEAR(o.localPosition().x, 1.75f, 1e-5f);  // starting from the first one's 0.5

    rt::Object& p = make();
    rt::TweenHandle next;
    tweens.localMoveX(p, 1, 0.25f).onComplete([&] {
        // Creating a tween inside a completion callback adds to the manager while it is updating.
        // The 0.25 s left over from the ended tween is not passed on to the new one.
        next = tweens.localMoveX(p, 5, 1).setEase(Ease::Linear);
    });
    tweens.update(0.5);  // the first ends; the one its callback made has not moved yet
    EXPECT_EQ(p.localPosition().x, 1);
    EXPECT_TRUE(next.active());
    tweens.update(0.5);
    // The new tween started from 1, where the first one ended, and is half way to 5.
    EXPECT_NEAR(p.localPosition().x, 3, 1e-5f);
}

TEST_F(Tweens, KillByTargetTakesTheObjectAndItsComponentsOnly) {
    rt::Object& o = make();
    rt::Object& other = make();
    auto& sprite = o.add<rt::Sprite>();
    int calls = 0;
    tweens.localMoveX(o, 1, 1).onComplete([&] { ++calls; });
    tweens.fade(sprite, 0, 1).onComplete([&] { ++calls; });
    tweens.localMoveX(other, 1, 1).onComplete([&] { calls += 100; });
    run(0.5);
    // Killing with completion puts the move and the sprite's fade on their end values and runs
    // both callbacks, though half of their time was left.
    tweens.kill(o, true);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(o.localPosition().x, 1);
    EXPECT_EQ(sprite.color.a, 0);
    EXPECT_EQ(tweens.activeCount(), 1u);
    run(1);
    // The other object's tween went on untouched and adds its 100 when it ends.
    EXPECT_EQ(calls, 102);
}

TEST_F(Tweens, KillAllStopsEverythingEvenFromACallback) {
    rt::Object& a = make();
    rt::Object& b = make();
    int calls = 0;
    tweens.localMoveX(a, 1, 0.1f).onComplete([&] {
        ++calls;
        // Clears the manager in the middle of its own update, so the update must cope with tweens
        // vanishing while it goes through them.
        tweens.killAll();
    });
    tweens.localMoveX(b, 1, 1).onComplete([&] { ++calls; });
    tweens.update(0.5);  // a ends and kills b before b's turn
    // The 0.5 s frame would have moved b had its tween still been there. The final count of 1
    // shows that its callback was not run either.
    EXPECT_EQ(b.localPosition().x, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
    run(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(Tweens, ColourTweensOnEveryColouredComponentAndFadesTouchOnlyAlpha) {
    rt::Object& o = make();
    auto& sprite = o.add<rt::Sprite>("s", rt::Vec2{1, 1}, rt::Color{0.2f, 0.4f, 0.6f, 1});
    auto& image = o.add<rt::Image>("i", rt::Color{0.2f, 0.4f, 0.6f, 1});
    auto& label = o.add<rt::Label>("l", 32.0f, rt::Color{0.2f, 0.4f, 0.6f, 1});
    auto& group = o.add<rt::CanvasGroup>();
    tweens.fade(sprite, 0, 1).setEase(Ease::Linear);
    tweens.fade(image, 0, 1).setEase(Ease::Linear);
    tweens.color(label, {1, 0, 0, 1}, 1).setEase(Ease::Linear);
    tweens.fade(group, 0, 1).setEase(Ease::Linear);
    run(0.5, 0.1);
    // The fade brings alpha from 1 to 0.5 and leaves red, green and blue alone. The label's colour
    // tween moves the channels too: red from 0.2 towards 1 is 0.6 half way, green from 0.4 towards
    // 0 is 0.2.
    const rt::Color faded{0.2f, 0.4f, 0.6f, 0.5f};
    EXPECT_EQ(sprite.color, faded);
    EXPECT_EQ(image.color, faded);
    EXPECT_NEAR(label.color.r, 0.6f, 1e-5f);
    EXPECT_NEAR(label.color.g, 0.2f, 1e-5f);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-5f);

    // A tile half's flash: to light grey and back, 0.1 s each way.
    auto& half = make().add<rt::Sprite>();
    tweens.color(half, {0.8f, 0.8f, 0.8f, 1}, 0.1f).setLoops(2, LoopType::Yoyo);
    // This frame ends exactly on the turning point, where the full target colour must show before
    // the way back begins.
    tweens.update(0.1);
    EXPECT_EQ(half.color, (rt::Color{0.8f, 0.8f, 0.8f, 1}));
    tweens.update(0.1);
    // The way back leads to the colour the sprite had when the tween started, here the default
    // one.
    EXPECT_EQ(half.color, rt::Color{});
}

TEST_F(Tweens, ScalePulseWithCompletionReturnsToItsStart) {
    rt::Object& half = make();
    bool animating = true;
    // Zero and negative scale factors are ordinary targets and must be reached exactly.
    tweens.scale(half, {1.2f, -1.2f, 0}, 0.1f).setLoops(2, LoopType::Yoyo).onComplete([&] {
        animating = false;
    });
    tweens.update(0.1);
    EXPECT_EQ(half.localScale(), (Vec3{1.2f, -1.2f, 0}));
    // Completion belongs to the whole tween: the end of the first of two loops must not report it.
    EXPECT_TRUE(animating);
    run(0.1);
    EXPECT_EQ(half.localScale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE(animating);
}

TEST_F(Tweens, RotateTakesEachAngleTheShorterWayUnlessRelative) {
    rt::Object& a = make();
    rt::Object& b = make();
    rt::Object& c = make();
    a.setLocalEulerAngles({0, 0, 350});
    tweens.rotate(a, {0, 0, 0}, 1).setEase(Ease::Linear);
    tweens.rotate(b, {0, 0, -10}, 1).setEase(Ease::Linear);
    tweens.rotate(c, {0, 0, 720}, 1).setEase(Ease::Linear).setRelative();
    // The first turns from 350 up through 360, not back through 180, and is at 355 half way. The
    // second goes from 0 down to -5, which reads back as 355.
    run(0.5, 0.25);
    EXPECT_NEAR(a.localEulerAngles().z, 355, 1e-3f);
    EXPECT_NEAR(b.localEulerAngles().z, 355, 1e-3f);
    run(0.25, 0.25);
    // Three quarters of a relative 720 is 540, read back as 180. Taken the shorter way, a turn of
    // 720 would not move at all.
    EXPECT_NEAR(c.localEulerAngles().z, 180, 1e-3f);  // 540 degrees turned
    run(0.25, 0.25);
    EXPECT_NEAR(a.localEulerAngles().z, 0, 1e-3f);
    EXPECT_NEAR(b.localEulerAngles().z, 350, 1e-3f);
}

TEST_F(Tweens, MoveIsInWorldSpace) {
    rt::Object& parent = make("parent");
    rt::Object& child = runtime.create("child", &parent);
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalScale({2, 2, 1});
    tweens.move(child, {14, 2, 0}, 1);
    run(1, 0.25);
    EXPECT_NEAR(child.position().x, 14, 1e-4f);
    EXPECT_NEAR(child.position().y, 2, 1e-4f);
    // World 14 less the parent's 10, divided by its scale of 2, is a local x of 2.
    EXPECT_NEAR(child.localPosition().x, 2, 1e-4f);
}

TEST_F(Tweens, FreeValueIsHandedToItsSetterUpToTheEnd) {
    std::vector<float> got;
    tweens.value(2, 4, 1, [&](float v) { got.push_back(v); }).setEase(Ease::Linear);
    run(1, 0.25);
    // Four frames give four calls, with 2.5, 3, 3.5 and 4, so the setter is not called at creation
    // with the start value. The assertion ends the test before a shorter list could be indexed.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_NEAR(got[1], 3, 1e-5f);
    EXPECT_EQ(got.back(), 4);
}

// The runtime plays its own manager once a frame: the title's opening fade over a white cover.
TEST(TweensInTheRuntime, FadeAfterADelayRunsOnTheFrameClockAndDiesWithTheScene) {
    auto settings = rt::makeMemorySettings();
    rt::HeadlessBackend backend;
    rt::Runtime runtime(backend, *settings, 1);
    // Filled in by the scene's builder, which runs during a tick and not in the call that loads
    // the scene. Both pointers hold only as long as scene A does.
    rt::Object* cover = nullptr;
    rt::Image* image = nullptr;
    runtime.registerScene("A", [&](rt::Runtime& r) {
        cover = &r.create("whiteFade");
        image = &cover->add<rt::Image>();
        r.tweens().fade(*image, 0, 2).setDelay(1).setEase(Ease::Linear).onComplete([&] {
            cover->setActive(false);
        });
    });
    runtime.registerScene("B", [](rt::Runtime&) {});
    runtime.loadScene("A");
    runtime.tick(1.0 / 60);  // builds the scene, whose tween plays this frame already
    for (int i = 0; i < 120; ++i) runtime.tick(1.0 / 60);
    // 121 ticks are about 2.017 s. Less the 1 s delay, the 2 s fade is about 0.508 done, so alpha
    // is near 0.492 and the tolerance covers that extra frame.
    EXPECT_NEAR(image->color.a, 0.5f, 0.01f);
    for (int i = 0; i < 60; ++i) runtime.tick(1.0 / 60);
    // 181 ticks pass the 3 s that delay and fade take together, so the end value and the callback
    // have both been applied.
    EXPECT_EQ(image->color.a, 0);
    EXPECT_FALSE(cover->activeSelf());

    int calls = 0;
    runtime.tweens().localMoveX(*cover, 1, 1).onComplete([&] { ++calls; });
    runtime.loadScene("B");
    // Two seconds would be enough for the 1 s move to finish, so a count of zero means it went
    // with the scene without completing.
    for (int i = 0; i < 120; ++i) runtime.tick(1.0 / 60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(runtime.tweens().activeCount(), 0u);
}

}  // namespace
