/*
 * Fills the game's scenes with music, bubbles, whales and background colours. decorateScenes
 * attaches one of three private builders to each scene name, and a builder calls the public add
 * functions. Those only create objects and set the fields of their behaviours; the playing, moving
 * and colouring happens later, in the behaviours' own start and update. Places and swimming
 * distances are scaled to the main camera's view, or to a fixed portrait view when there is no
 * camera.
 */
#include "decor/scene_decor.h"

#include <cmath>
#include <cstdio>

#include "decor/balls_moving_sc.h"
#include "decor/bgm_manager.h"
#include "decor/random_color.h"
#include "platform/core/runtime.h"
#include "platform/scene/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/sprite.h"

namespace decor {

namespace {

// The fractional part of k·step + offset: a low-discrepancy sequence in 0..1.
float spread(int k, float step, float offset) {
    // For k = 2, step 0.618034 and offset 0.31 the sum is 1.546068, which leaves 0.546068.
    const float v = static_cast<float>(k) * step + offset;
    return v - std::floor(v);
}

struct View {
    float halfWidth, halfHeight;
};

View viewOf(rt::Runtime& runtime) {
    const rt::Camera* camera = runtime.mainCamera();
    // Without a camera, a 640 by 1136 portrait view is assumed: half height 10, half width about
    // 5.63.
    if (!camera) return {10.0f * 640 / 1136, 10.0f};
    const rt::Vec2 view = camera->viewSize();
    return {view.x / 2, view.y / 2};
}

void decoratePuzzle(rt::Runtime& runtime) {
    addSceneMusic(runtime);
    // Behind the tiles (order 0) and their shadows, above the background picture (order -100).
    addBubbles(runtime, 7, -60);
    // Order -50 puts the whale in front of the bubbles at -60.
    addSwimmingWhale(runtime, -6.6f, 3, 1, -50);
}

void decorateMenu(rt::Runtime& runtime) {
    addSceneMusic(runtime);
    addBackgroundColours(runtime);
    addBubbles(runtime, 10, -60);
    addSwimmingWhale(runtime, 6.5f, 1, 2, -50);
    addSwimmingWhale(runtime, -7.0f, 5, 4, -50);
}

void decorateScreen(rt::Runtime& runtime) {
    addSceneMusic(runtime);
    addBubbles(runtime, 8, -60);
}

}  // namespace

rt::Object& addSceneMusic(rt::Runtime& runtime) {
    rt::Object& o = runtime.create("BGMManager");
    BGMManager& music = o.add<BGMManager>();
    music.BGM1 = kTurnMusic;
    music.BGM2 = kExchangeMusic;
    music.BGM3 = kRandomMusic;
    return o;
}

void addBubbles(rt::Runtime& runtime, int count, int order) {
    const View view = viewOf(runtime);
    rt::Object& group = runtime.create("Bubbles");
    for (int k = 0; k < count; ++k) {
        rt::Object& bubble = runtime.create("Bubble" + std::to_string(k + 1), &group);
        // Stretches 0..1 to -1..1 and keeps within 90% of the half width. Bubble 0 has 0.31, so
        // -0.38, which is about -1.93 on a half width of 5.63.
        const float x = (spread(k, 0.618034f, 0.31f) * 2 - 1) * view.halfWidth * 0.9f;
        const float y = (spread(k, 0.381966f, 0.13f) * 2 - 1) * view.halfHeight * 0.8f;
        bubble.setLocalPosition({x, y, 1});
        const float size = 0.5f + 0.9f * spread(k, 0.754878f, 0.5f);
        bubble.add<rt::Sprite>("Decor/bubble", rt::Vec2{size, size}, rt::Color{1, 1, 1, 0.75f},
                               order);
        Balls_Moving_SC& bob = bubble.add<Balls_Moving_SC>();
        // Travel lies between 0.6 and 1.8 and speed between 0.25 and 0.6. Each value has its own
        // step and offset, so the bubbles do not bob in unison.
        bob.minMaxDistance = 0.6f + 1.2f * spread(k, 0.5698f, 0.2f);
        bob.distPerSec = 0.25f + 0.35f * spread(k, 0.8191f, 0.7f);
        if (k % 2) bob.mult = -1;  // half of them start downwards
    }
}

rt::Object& addSwimmingWhale(rt::Runtime& runtime, float y, int pattern, int colour, int order) {
    const View view = viewOf(runtime);
    // The swimmer's up axis points along the sea (its local up is the world's right); the
    // picture inside is turned back upright.
    rt::Object& whale = runtime.create("Whale");
    whale.setLocalPosition({0, y, 1});
    whale.setLocalEulerAngles({0, 0, -90});
    whale.setLocalScale({1.4f, 1.4f, 1});
    Balls_Moving_SC& swim = whale.add<Balls_Moving_SC>();
    // The whale starts at x 0 and turns after 60% of the half width on either side, about 3.38
    // when that is 5.63.
    swim.minMaxDistance = view.halfWidth * 0.6f;
    swim.distPerSec = 0.9f;
    char picture[64];
    // Numbers are padded to two digits: pattern 3 and colour 1 give "Character/tilePattern03_01",
    // to which "Up" or "Down" is added below.
    std::snprintf(picture, sizeof picture, "Character/tilePattern%02d_%02d", pattern, colour);
    const rt::Vec2 halfSize{1.6f, 0.8f};
    rt::Object& head = runtime.create("WhaleUp", &whale);
    // With the parent turned by -90 degrees, local -x is the world's up. The head therefore sits
    // 0.56 above the centre (0.4 times the scale 1.4) and the body as far below.
    head.setLocalPosition({-0.4f, 0, 0});
    head.setLocalEulerAngles({0, 0, 90});
    head.add<rt::Sprite>(std::string(picture) + "Up", halfSize, rt::Color{}, order);
    rt::Object& body = runtime.create("WhaleDown", &whale);
    body.setLocalPosition({0.4f, 0, 0});
    body.setLocalEulerAngles({0, 0, 90});
    body.add<rt::Sprite>(std::string(picture) + "Down", halfSize, rt::Color{}, order);
    return whale;
}

const std::vector<rt::Color>& backgroundColours() {
    static const std::vector<rt::Color> colours{{0.80f, 0.92f, 1.00f, 1},
                                                {0.78f, 0.96f, 0.93f, 1},
                                                {0.99f, 0.90f, 0.86f, 1},
                                                {0.90f, 0.88f, 1.00f, 1},
                                                {1.00f, 0.96f, 0.82f, 1}};
    return colours;
}

void addBackgroundColours(rt::Runtime& runtime) {
    rt::Camera* camera = runtime.mainCamera();
    // With no camera a separate object holds the behaviour, which looks for the main camera again
    // when it starts.
    rt::Object& holder = camera ? camera->object() : runtime.create("RandomColor");
    holder.add<RandomColor>().Colors = backgroundColours();
}

// The level loop counts up from 1 and ends at the first name addToScene turns down, so the
// numbered scenes must run without a gap: with 1, 2 and 4 registered, 4 would stay bare.
void decorateScenes(rt::Runtime& runtime) {
    runtime.addToScene("Puzzle", decoratePuzzle);
    // The legacy menu's levels are puzzle scenes named by their numbers.
    for (int level = 1; runtime.addToScene(std::to_string(level), decoratePuzzle); ++level) {
    }
    runtime.addToScene("Menu", decorateMenu);
    runtime.addToScene("Title", decorateScreen);
    runtime.addToScene("Select", decorateScreen);
}

}  // namespace decor
