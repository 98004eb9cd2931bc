/*
 * Plays punch and path tweens in small steps and checks the course they trace as well as where
 * they end. The sampling helpers record an object after each update, and the tests then measure
 * crests, closeness to waypoints and step lengths in those records. Values on the way are compared
 * with a tolerance, end positions and scales exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/scene/object.h"
#include "tween_world.h"

namespace {

using rt::Ease;
using rt::Vec3;

using Shapes = TweenWorld;

// Samples of the local scale's x taken every `dt` until the tween is over.
std::vector<float> sampleScaleX(rt::TweenManager& tweens, rt::Object& o, rt::TweenHandle h,
                                double dt) {
    std::vector<float> xs;
    // The sample is taken after the update, so the list misses the start but includes the value
    // the tween ends on. An endless tween would never leave this loop.
    while (h.active()) {
        tweens.update(dt);
        xs.push_back(o.localScale().x);
    }
    return xs;
}

int peaksAbove(const std::vector<float>& xs, float level) {
    int peaks = 0;
    // The first and last samples cannot be peaks. A flat crest counts once, since the left
    // comparison allows equality and the right one does not: 1, 1.5, 1.5, 1 gives one peak.
    for (size_t i = 1; i + 1 < xs.size(); ++i)
        if (xs[i] > level && xs[i] >= xs[i - 1] && xs[i] > xs[i + 1]) ++peaks;
    return peaks;
}

TEST_F(Shapes, PunchSwingsOutVibratoTimesAndSettlesExactlyOnTheStart) {
    rt::Object& stiff = make();
    rt::Object& springy = make();
    stiff.setLocalScale({1, 1, 2});
    auto a = tweens.punchScale(stiff, {0.5f, 0.5f, 0}, 1, 2, 0).setEase(Ease::Linear);
    auto b = tweens.punchScale(springy, {0.5f, 0.5f, 0}, 1, 3, 1).setEase(Ease::Linear);
    rt::TweenManager* m = &tweens;
    // Updating the shared manager also plays the springy punch to its end, unsampled.
    const auto xs = sampleScaleX(*m, stiff, a, 0.001);
    EXPECT_NEAR(*std::max_element(xs.begin(), xs.end()), 1.5f, 1e-3f);  // the full punch first
    EXPECT_GE(*std::min_element(xs.begin(), xs.end()), 1 - 1e-6f);      // no swing back
    EXPECT_EQ(peaksAbove(xs, 1.001f), 2);
    EXPECT_EQ(stiff.localScale(), (Vec3{1, 1, 2}));
    EXPECT_FALSE(b.active());
    EXPECT_EQ(springy.localScale(), (Vec3{1, 1, 1}));

    // The springy object is back at scale 1, so the same punch can be replayed and sampled here.
    rt::TweenManager fresh;
    const auto ys = sampleScaleX(
        fresh, springy, fresh.punchScale(springy, {0.5f, 0.5f, 0}, 1, 3, 1).setEase(Ease::Linear),
        0.001);
    EXPECT_LT(*std::min_element(ys.begin(), ys.end()), 0.7f);  // swings back past the start
    EXPECT_EQ(peaksAbove(ys, 1.001f), 3);
    // Each swing out weaker than the one before.
    std::vector<float> crests;
    for (size_t i = 1; i + 1 < ys.size(); ++i)
        if (ys[i] > 1.001f && ys[i] >= ys[i - 1] && ys[i] > ys[i + 1]) crests.push_back(ys[i]);
    // Read from last to first the crests must not fall, so in time order none is higher than the
    // one before it.
    EXPECT_TRUE(std::is_sorted(crests.rbegin(), crests.rend()));
}

TEST_F(Shapes, RepeatedPunchAfterADelayEndsOnTheStart) {
    rt::Object& button = make();
    int done = 0;
    tweens.punchScale(button, {0.1f, 0.1f, 0}, 5, 2, 0).setLoops(3).setDelay(1).onComplete([&] {
        ++done;
    });
    run(0.9, 0.1);
    EXPECT_EQ(button.localScale(), (Vec3{1, 1, 1}));
    // 7.9 s in all, less the 1 s delay, is 6.9 s of play: 1.9 s into the second 5 s punch. The
    // whole tween takes 1 + 3 * 5 = 16 s.
    run(7, 0.1);
    EXPECT_GT(button.localScale().x, 1);  // in the second play
    run(9, 0.1);
    EXPECT_EQ(button.localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(done, 1);
}

// Measures to the nearest sample, not to the line between samples, so a limit has to allow for
// their spacing.
float distanceToPath(const std::vector<Vec3>& samples, Vec3 p) {
    float best = 1e9f;
    for (Vec3 s : samples) best = std::min(best, rt::distance(s, p));
    return best;
}

TEST_F(Shapes, PathPassesThroughEveryWaypointAtAnEvenSpeedAndEndsOnTheLast) {
    rt::Object& o = make();
    o.setPosition({-1, 0, 0});
    const std::vector<Vec3> waypoints = {{0, 0, 0}, {0, 3, 0}, {4, 3, 1}};
    int done = 0;
    auto h = tweens.path(o, waypoints, 1).setEase(Ease::Linear).onComplete([&] {
        ++done;
        EXPECT_EQ(o.position(), (Vec3{4, 3, 1}));
    });
    std::vector<Vec3> samples{o.position()};
    while (h.active()) {
        tweens.update(0.001);
        samples.push_back(o.position());
    }
    for (Vec3 w : waypoints) EXPECT_LT(distanceToPath(samples, w), 0.01f);
    EXPECT_EQ(samples.back(), (Vec3{4, 3, 1}));
    EXPECT_EQ(done, 1);

    // Segments of 1, 3 and over 4 units, sharp bends: the steps still match within 2%.
    float shortest = 1e9f, longest = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        const float step = rt::distance(samples[i - 1], samples[i]);
        shortest = std::min(shortest, step);
        longest = std::max(longest, step);
    }
    // The last step counts too, and a step of zero length would make the ratio infinite and fail.
    EXPECT_LT(longest / shortest, 1.02f);
}

TEST_F(Shapes, PathStartsFromTheWorldPositionItFindsAndFollowsEasing) {
    rt::Object& parent = make("parent");
    rt::Object& o = runtime.create("crystal", &parent);
    parent.setLocalPosition({10, 0, 0});
    auto h =
        tweens.path(o, {{10, 2, 0}, {12, 2, 0}}, 0.5f).setEase(Ease::InOutCubic).setDelay(0.5f);
    run(0.4, 0.05);
    o.setLocalPosition({0, 1, 0});  // world (10, 1, 0) when the path starts
    // 0.501 s in all, so the path is 0.001 s old. The cubic ease has barely left the start, while
    // a linear one would already be outside the tolerance.
    tweens.update(0.101);
    EXPECT_NEAR(o.position().x, 10, 1e-3f);
    EXPECT_NEAR(o.position().y, 1, 1e-3f);
    run(1, 0.05);
    EXPECT_FALSE(h.active());
    EXPECT_EQ(o.position(), (Vec3{12, 2, 0}));
    EXPECT_EQ(o.localPosition(), (Vec3{2, 2, 0}));
}

TEST_F(Shapes, PathWithoutWaypointsStaysAndStillCompletes) {
    rt::Object& o = make();
    o.setPosition({1, 2, 3});
    int done = 0;
    tweens.path(o, {}, 0.5f, 0).onComplete([&] { ++done; });
    run(1);
    EXPECT_EQ(o.position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(done, 1);
}

}  // namespace
