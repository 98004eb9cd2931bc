#include "title/how_to_demo.h"

#include <algorithm>
#include <functional>
#include <string>

#include "platform/base/math.h"
#include "platform/core/runtime.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"

namespace title {

namespace {

using rt::kit::uiObject;

// The finger's picture is 130 x 168 with its fingertip at (50, 6) from the top left.
constexpr rt::Vec2 kFingerSize{78, 101};
constexpr rt::Vec2 kTipFromCentre{(50.0f / 130 - 0.5f) * kFingerSize.x,
                                  (0.5f - 6.0f / 168) * kFingerSize.y};
constexpr float kTurnTile = 151;  // canvas units, as the backing drawn on the panel
constexpr float kSwapTile = 83;

// The demo is laid out on a 424 × 318 picture; a card drawn smaller scales it alike.
void fitToPicture(rt::Object& demo, const rt::Object& picture) {
    const float k = picture.uiRect() ? picture.uiRect()->size.x / 424 : 1;
    demo.setLocalScale({k, k, 1});
}
constexpr float kTurnTime = 0.2f;  // a quarter turn and an exchange take as long as in play

rt::Object& picture(rt::Runtime& rt, const std::string& name, rt::Object& parent,
                    const std::string& art, rt::Vec2 size, rt::Vec2 at = {}) {
    rt::Object& o = uiObject(rt, name, parent, size, {0.5f, 0.5f}, at);
    o.add<rt::Image>(art).raycastTarget = false;
    return o;
}

// Puts the finger's tip at `tip`.
void pointAt(rt::Object& finger, rt::Vec2 tip) {
    finger.setLocalPosition({tip.x - kTipFromCentre.x, tip.y - kTipFromCentre.y, 0});
}

rt::Vec2 mixed(rt::Vec2 a, rt::Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// A step of the loop: `set` receives 0..1, eased, over `seconds`. Free values with their own
// ends replay exactly on every loop.
void step(rt::TweenHandle& loop, rt::Object& owner, float seconds, std::function<void(float)> set,
          rt::Ease ease = rt::Ease::InOutQuad) {
    loop.append(
        owner.runtime().tweens().value(0, 1, seconds, std::move(set), &owner).setEase(ease));
}

void place(rt::Object& o, rt::Vec2 at) {
    o.setLocalPosition({at.x, at.y, 0});
}

void setScale(rt::Object& o, float s) {
    o.setLocalScale({s, s, 1});
}

}  // namespace

void addTurnDemo(rt::Runtime& rt, rt::Object& panelPicture) {
    rt::Object& demo = uiObject(rt, "turnDemo", panelPicture, {424, 318});
    fitToPicture(demo, panelPicture);
    rt::Object& tile = picture(rt, "demoTile", demo, "HowTo/turnTile", {kTurnTile, kTurnTile});
    const rt::Vec2 tip{0.24f * kTurnTile, -0.2f * kTurnTile};
    rt::Object& ring = picture(rt, "tapRing", demo, "HowTo/tapRing", {70, 70}, tip);
    ring.setActive(false);
    rt::Object& finger = picture(rt, "finger", demo, "HowTo/finger", kFingerSize);
    const rt::Vec2 away{tip.x + 26, tip.y - 30};
    pointAt(finger, away);

    // Four taps, each a quarter turn clockwise, and the tile is upright again: the loop closes.
    rt::TweenHandle loop = rt.tweens().sequence(&demo);
    for (int turn = 0; turn < 4; ++turn) {
        const float from = -90.0f * static_cast<float>(turn);
        step(loop, finger, 0.3f,
             [&finger, away, tip](float t) { pointAt(finger, mixed(away, tip, t)); });
        step(loop, finger, 0.1f, [&finger](float t) { setScale(finger, 1 - 0.1f * t); });
        // The tile turns under the finger as the tap's ring spreads.
        constexpr float kRing = 0.35f;
        loop.appendCallback([&ring] { ring.setActive(true); });
        step(
            loop, tile, kRing,
            [&tile, &ring, from](float t) {
                setScale(ring, 0.5f + 0.7f * t);
                ring.get<rt::Image>()->color.a = 1 - t;
                const float turned =
                    rt::ease(rt::Ease::OutQuad, std::min(1.0f, t * kRing / kTurnTime));
                tile.setLocalEulerAngles({0, 0, from - 90 * turned});
            },
            rt::Ease::Linear);
        loop.appendCallback([&ring] { ring.setActive(false); });
        step(loop, finger, 0.1f, [&finger](float t) { setScale(finger, 0.9f + 0.1f * t); });
        step(loop, finger, 0.3f,
             [&finger, away, tip](float t) { pointAt(finger, mixed(tip, away, t)); });
        loop.appendInterval(0.5f);
    }
    loop.setLoops(-1);
}

void addSwapDemo(rt::Runtime& rt, rt::Object& panelPicture) {
    rt::Object& demo = uiObject(rt, "swapDemo", panelPicture, {424, 318});
    fitToPicture(demo, panelPicture);
    rt::CanvasGroup& look = demo.add<rt::CanvasGroup>();
    look.blocksRaycasts = false;
    const rt::Vec2 left{-42, 46}, right{42, 46}, below{42, -40};
    picture(rt, "demoTile1", demo, "HowTo/swapTile1", {kSwapTile, kSwapTile}, left);
    rt::Object& target =
        picture(rt, "demoTile2", demo, "HowTo/swapTile2", {kSwapTile, kSwapTile}, right);
    // Drawn last: the carried tile passes over the other.
    rt::Object& carried =
        picture(rt, "demoTile3", demo, "HowTo/swapTile3", {kSwapTile, kSwapTile}, below);
    rt::Object& spark = picture(rt, "matchSpark", demo, "UI/sparkle", {90, 90}, {0, 46});
    spark.setActive(false);
    rt::Object& finger = picture(rt, "finger", demo, "HowTo/finger", kFingerSize);
    const rt::Vec2 grip{below.x + 8, below.y - 12};
    const rt::Vec2 away{grip.x + 30, grip.y - 26};
    const rt::Vec2 onTarget{right.x + 8, right.y - 12};
    pointAt(finger, away);

    rt::TweenHandle loop = rt.tweens().sequence(&demo);
    loop.appendInterval(0.3f);
    step(loop, finger, 0.35f,
         [&finger, away, grip](float t) { pointAt(finger, mixed(away, grip, t)); });
    // Pressed: the tile lifts under the finger.
    step(loop, carried, 0.12f, [&carried, &finger](float t) {
        setScale(carried, 1 + 0.12f * t);
        setScale(finger, 1 - 0.1f * t);
    });
    // Carried onto the other tile.
    step(loop, carried, 0.7f, [&carried, &finger, below, right, grip, onTarget](float t) {
        place(carried, mixed(below, right, t));
        pointAt(finger, mixed(grip, onTarget, t));
    });
    // Let go: it settles in, and the other slides to the cell it came from.
    step(loop, carried, kTurnTime, [&carried, &target, &finger, right, below](float t) {
        setScale(carried, 1.12f - 0.12f * t);
        setScale(finger, 0.9f + 0.1f * t);
        place(target, mixed(right, below, t));
    });
    // The blue halves meet: one whole whale.
    loop.appendCallback([&spark] { spark.setActive(true); });
    step(
        loop, spark, 0.5f,
        [&spark](float t) {
            setScale(spark, 0.3f + 0.9f * t);
            spark.get<rt::Image>()->color.a = 1 - t * t;
        },
        rt::Ease::OutQuad);
    loop.appendCallback([&spark] { spark.setActive(false); });
    step(loop, finger, 0.35f,
         [&finger, onTarget, away](float t) { pointAt(finger, mixed(onTarget, away, t)); });
    loop.appendInterval(0.8f);
    // Fade out, lay the board out again, fade in: the loop closes where it began.
    step(loop, demo, 0.3f, [&look](float t) { look.alpha = 1 - t; });
    loop.appendCallback([&carried, &target, below, right] {
        place(carried, below);
        place(target, right);
    });
    step(loop, demo, 0.3f, [&look](float t) { look.alpha = t; });
    loop.setLoops(-1);
}

}  // namespace title
