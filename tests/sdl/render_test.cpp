// What a frame looks like: sprites where the runtime put them, flips and turns, tints, the UI on
// top, and the canvas in windows of every shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

#include "platform/core/input.h"
#include "platform/core/screen_layout.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/text_renderer.h"
#include "tests/sdl/sdl_world.h"

namespace {

const SDL_Color kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};

struct Pose {
    const char* name;
    rt::Vec3 scale;
    float angle;  // degrees about z, counter-clockwise
    SDL_Color expected[5];
};

// Sample points around the sprite's centre, in world units (the sprite is 2 × 2).
const rt::Vec3 kSamples[5] = {
    {-0.8f, 0.3f, 0}, {0.8f, 0.3f, 0}, {-0.5f, 0.8f, 0}, {-0.5f, -0.8f, 0}, {0.5f, 0.8f, 0}};

class SpritePose : public ::testing::TestWithParam<Pose> {};

TEST_P(SpritePose, PictureLandsWhereTheRuntimePlacedItTurnedAndFlipped) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    const Pose& pose = GetParam();
    const rt::Vec3 at{3, -4, 0};
    rt::Sprite& s = w.sprite("Tile/halves", at);
    s.object().setLocalScale(pose.scale);
    s.object().setLocalEulerAngles({0, 0, pose.angle});
    w.frame();
    for (int i = 0; i < 5; ++i) {
        const SDL_Color got = w.pixel(w.screenOf(at + kSamples[i]));
        const SDL_Color want = pose.expected[i];
        EXPECT_TRUE(near(got, want.r, want.g, want.b))
            << pose.name << " sample " << i << ": " << show(got) << " wanted " << show(want);
    }
    EXPECT_TRUE(near(w.pixel(w.screenOf({-5, 5, 0})), 0, 0, 0)) << "background";
}

INSTANTIATE_TEST_SUITE_P(
    Poses, SpritePose,
    ::testing::Values(
        Pose{"upright", {1, 1, 1}, 0, {kRed, kBlue, kGreen, kRed, kGreen}},
        Pose{"mirrored", {-1, 1, 1}, 0, {kBlue, kRed, kGreen, kBlue, kGreen}},
        Pose{"upside down", {1, -1, 1}, 0, {kRed, kBlue, kRed, kGreen, kBlue}},
        Pose{"quarter turn", {1, 1, 1}, 90, {kGreen, kBlue, kBlue, kRed, kBlue}},
        Pose{"three quarters", {1, 1, 1}, 270, {kRed, kGreen, kRed, kBlue, kRed}},
        Pose{"half turn", {1, 1, 1}, 180, {kBlue, kRed, kBlue, kGreen, kRed}},
        Pose{"quarter turn mirrored", {-1, 1, 1}, 90, {kGreen, kRed, kRed, kBlue, kRed}},
        Pose{"slanted", {1, 1, 1}, 15, {kRed, kBlue, kGreen, kRed, kGreen}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

TEST(Render, TintsPlainRectanglesAndMissingPictures) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    struct Case {
        const char* picture;
        rt::Color tint;
        int r, g, b;
    } cases[] = {
        {"Tile/white", {0, 1, 0, 1}, 0, 255, 0},         // tint multiplies the picture
        {"Tile/white", {1, 1, 1, 0.5f}, 128, 128, 128},  // half transparent over black
        {"", {1, 1, 0, 1}, 255, 255, 0},                 // no picture: a plain rectangle
        {"Tile/nowhere", {1, 1, 1, 1}, 255, 0, 255},     // missing: a magenta placeholder
        {"Tile/red", {1, 2, 2, 1}, 224, 64, 64},         // above 1: the picture brightens
    };
    float x = -5.0f;
    for (const Case& c : cases) {
        w.sprite(c.picture, {x, 0, 0}).color = c.tint;
        x += 2.5f;
    }
    w.frame();
    x = -5.0f;
    for (const Case& c : cases) {
        const SDL_Color got = w.pixel(w.screenOf({x, 0, 0}));
        EXPECT_TRUE(near(got, c.r, c.g, c.b)) << "\"" << c.picture << "\": " << show(got);
        x += 2.5f;
    }
}

TEST(Render, HigherOrderDrawsOnTopAndUiAboveTheWorld) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    w.sprite("", {0, 0, 0}, {4, 4}).color = {1, 0, 0, 1};
    rt::Sprite& top = w.sprite("", {0, 0, 0}, {2, 2});
    top.color = {0, 0, 1, 1};
    top.order = 1;
    w.runtime->find("Sprite")->get<rt::Sprite>()->order = 2;  // the big red one now covers it
    rt::Object& img = w.ui("Panel", {80, 80}, {100, 200, 0});
    img.add<rt::Image>("", rt::Color{0, 1, 0, 1});
    w.frame();
    EXPECT_TRUE(near(w.pixel({320, 568}), 255, 0, 0)) << show(w.pixel({320, 568}));
    // The UI point (100, 200) is that far from the canvas centre.
    EXPECT_TRUE(near(w.pixel({420, 768}), 0, 255, 0)) << show(w.pixel({420, 768}));
    EXPECT_TRUE(near(w.pixel({420 + 45, 768}), 0, 0, 0));
}

TEST(Render, CameraPositionShiftsTheWorld) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    w.sprite("", {5, 0, 0}, {1, 1}).color = {1, 1, 1, 1};
    w.camera->setLocalPosition({5, 0, -10});
    w.frame();
    EXPECT_TRUE(near(w.pixel({320, 568}), 255, 255, 255));
}

// A window of another shape than the design: the canvas takes its shape, the design's width or
// height kept, and fills it; the world keeps its scale, edge-anchored interface its place.
TEST(Render, CanvasTakesTheWindowsShapeAndThePointerFollows) {
    struct Case {
        int w, h;
        float canvasW, canvasH;
    } cases[] = {{1000, 1000, 1136, 1136}, {320, 700, 640, 1400}, {640, 1136, 640, 1136}};
    for (const Case& c : cases) {
        SdlWorld w(c.w, c.h);
        ASSERT_TRUE(w.ready());
        const rt::ScreenInfo s = w.backend->screen();
        EXPECT_NEAR(s.width, c.canvasW, 0.5f) << c.w << "x" << c.h;
        EXPECT_NEAR(s.height, c.canvasH, 0.5f) << c.w << "x" << c.h;
        const rt::SdlBackend::Viewport vp = w.backend->viewport();
        EXPECT_EQ(vp.x, 0);
        EXPECT_EQ(vp.y, 0);
        EXPECT_EQ(vp.w, c.w) << "no bars";
        EXPECT_EQ(vp.h, c.h) << "no bars";

        w.sprite("", {0, 0, 0}, {2, 2}).color = {1, 1, 1, 1};
        // Interface anchored to the left edge keeps to a design-wide column about the centre.
        w.ui("left", {20, 20}, {10, 0}).add<rt::Image>("", rt::Color{0, 1, 0, 1});
        w.canvas->uiRect()->size = {s.width, s.height};
        w.canvas->get<rt::Canvas>()->area = rt::interfaceInsets(s);
        w.runtime->find("left")->uiRect()->anchor = {0, 0.5f};
        w.frame();
        const rt::Vec2 centre{s.width / 2, s.height / 2};
        EXPECT_TRUE(near(w.pixel(centre), 255, 255, 255)) << c.w << "x" << c.h;
        EXPECT_NEAR(w.screenOf({1, 0, 0}).x - centre.x, 1136.0f / 20, 0.5f)
            << "a world unit is as wide on every shape";
        const float column = (s.width - 640) / 2;
        EXPECT_TRUE(near(w.pixel({column + 10, centre.y}), 0, 255, 0)) << c.w << "x" << c.h;
        if (column > 20) {
            EXPECT_TRUE(near(w.pixel({column / 2, centre.y}), 0, 0, 0)) << "not at the edge";
        }

        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = c.w / 2;  // the window's centre is the canvas centre
        e.button.y = c.h / 2;
        SDL_PushEvent(&e);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.x = 0;  // the window's top-left corner is the canvas's
        e.button.y = 0;
        SDL_PushEvent(&e);
        rt::InputQueue q;
        w.backend->pollInput(q);
        rt::PointerState p;
        bool back = false, quit = false;
        q.takeFrame(p, back, quit);
        EXPECT_TRUE(p.down);
        EXPECT_NEAR(p.position.x, centre.x, 2);
        EXPECT_NEAR(p.position.y, centre.y, 2);
        q.takeFrame(p, back, quit);
        EXPECT_TRUE(p.up);
        EXPECT_NEAR(p.position.x, 0, 1);
        EXPECT_NEAR(p.position.y, s.height, 1);
    }
}

TEST(Input, FirstFingerIsThePointerAndKeysMeanBackAndQuit) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    };
    finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger is ignored
    finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
    finger(SDL_FINGERUP, 8, 0.8f, 0.8f);
    finger(SDL_FINGERUP, 7, 0.5f, 0.75f);
    SDL_FlushEvent(SDL_MOUSEBUTTONDOWN);  // none synthesised here, but be sure
    rt::InputQueue q;
    w.backend->pollInput(q);
    rt::PointerState p;
    bool back = false, quit = false;
    q.takeFrame(p, back, quit);
    EXPECT_TRUE(p.down);
    EXPECT_NEAR(p.position.x, 160, 1);
    EXPECT_NEAR(p.position.y, 568, 1);
    q.takeFrame(p, back, quit);
    EXPECT_TRUE(p.up);
    EXPECT_NEAR(p.position.x, 320, 1);
    EXPECT_NEAR(p.position.y, 284, 1);
    EXPECT_TRUE(q.empty());

    for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = key;
        SDL_PushEvent(&e);
        w.backend->pollInput(q);
        q.takeFrame(p, back, quit);
        EXPECT_TRUE(back) << SDL_GetScancodeName(key);
        EXPECT_FALSE(quit);
    }
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    w.backend->pollInput(q);
    q.takeFrame(p, back, quit);
    EXPECT_TRUE(quit);
}

TEST(Redraw, StillFramesAreNotDrawnAgain) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    rt::Sprite& s = w.sprite("Tile/red", {0, 0, 0});
    w.frame();
    EXPECT_TRUE(w.backend->frameChanged());
    for (int i = 0; i < 5; ++i) w.frame();
    EXPECT_EQ(w.backend->framesDrawn(), 1u);
    EXPECT_FALSE(w.backend->frameChanged());

    // Whatever changes on screen brings a new frame: a move, a colour, a text, an effect.
    s.object().setLocalPosition({0.5f, 0, 0});
    w.frame();
    EXPECT_EQ(w.backend->framesDrawn(), 2u);
    s.color.a = 0.5f;
    w.frame();
    EXPECT_EQ(w.backend->framesDrawn(), 3u);
    rt::Label& l = w.ui("Text", {200, 50}, {}).add<rt::Label>("a", 30);
    w.frame();
    l.text = "b";
    w.frame();
    EXPECT_EQ(w.backend->framesDrawn(), 5u);
    s.effect.greyScale = 1;
    w.frame();
    w.frame();
    EXPECT_EQ(w.backend->framesDrawn(), 6u);

    // A shine moves by itself: every frame is drawn while it is on.
    s.effect.shine = true;
    for (int i = 0; i < 3; ++i) w.frame();
    EXPECT_EQ(w.backend->framesDrawn(), 9u);
    EXPECT_TRUE(w.backend->animating());
    s.effect.shine = false;
    w.frame();
    w.frame();
    EXPECT_EQ(w.backend->framesDrawn(), 10u);
}

}  // namespace

namespace {

// Pixels of two captures that differ (both ARGB8888 of one size).
int differingPixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return -1;
    int n = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const auto* pa = static_cast<const Uint32*>(a->pixels) + y * (a->pitch / 4) + x;
            const auto* pb = static_cast<const Uint32*>(b->pixels) + y * (b->pitch / 4) + x;
            n += *pa != *pb;
        }
    return n;
}

// A frame that changed a little draws only what changed, and looks exactly as if it had been
// drawn in full.
TEST(Redraw, OnlyWhatChangedIsDrawnAndTheFrameIsTheSameAsDrawnInFull) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    rt::Sprite& backdrop = w.sprite("Tile/halves", {0, 0, 0}, {11, 19});
    backdrop.order = -1;
    std::vector<rt::Sprite*> tiles;
    for (int i = 0; i < 6; ++i) {
        rt::Sprite& t = w.sprite("Tile/halves", {-3.0f + 2.5f * (i % 3), -2.0f + 3.0f * (i / 3), 0},
                                 {2.2f, 2.2f});
        t.object().setLocalEulerAngles({0, 0, 90.0f * i});
        tiles.push_back(&t);
    }
    rt::Sprite& veil = w.sprite("Tile/white", {0, 6, 0}, {8, 3});
    veil.color.a = 0;
    veil.order = 5;
    w.folder.write("Tile/bubble.svg",
                   R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                   R"(<circle cx="50" cy="50" r="48" fill="#80c0ff"/></svg>)");
    rt::Sprite& bubble = w.sprite("Tile/bubble", {3.1f, 6.3f, 0}, {1.1f, 1.1f});
    bubble.color.a = 0.6f;
    bubble.order = 6;
    rt::Object& panel = w.ui("Panel", {300, 80}, {0, 450, 0});
    panel.add<rt::Image>("Tile/red");
    rt::Label& clock = w.ui("Clock", {300, 80}, {0, 450, 0}).add<rt::Label>("00:00.00", 40);
    w.frame();
    w.backend->invalidate();
    w.frame();  // the clock's colour has stayed: its text is set in it

    const long long canvas = 640LL * 1136;
    struct Step {
        const char* what;
        std::function<void()> change;
        bool small;          // drawn in a small part of the canvas
        long long most = 0;  // pixels drawn at most, when known
    };
    rt::Sprite* extra = nullptr;
    const std::vector<Step> steps = {
        // Its last figure alone: a strip a figure wide.
        {"the clock's text changes", [&] { clock.text = "00:00.01"; }, true, 40 * 60},
        {"a tile turns a quarter",
         [&] {
             tiles[1]->object().setLocalEulerAngles({0, 0, 180});
         },
         true},
        {"a tile moves over its neighbour",
         [&] {
             tiles[0]->object().setLocalPosition({-2.0f, -1.7f, 0});
         },
         true},
        {"a tile slants",
         [&] {
             tiles[4]->object().setLocalEulerAngles({0, 0, 20});
         },
         true},
        {"a veil fades in", [&] { veil.color.a = 0.5f; }, true},
        {"a see-through bubble drifts by a pixel and a bit",
         [&] {
             bubble.object().setLocalPosition({3.13f, 6.3f + 1.2f / 56.8f, 0});
         },
         true},
        {"an item appears",
         [&] {
             extra = &w.sprite("Tile/red", {2, -6, 0}, {1.5f, 1.5f});
         },
         true},
        {"an item goes", [&] { w.runtime->destroyImmediate(extra->object()); }, true},
        {"the clock and a tile far apart change at once",
         [&] {
             clock.text = "00:00.02";
             tiles[5]->object().setLocalEulerAngles({0, 0, 0});
         },
         true},
        {"the backdrop changes colour",
         [&] {
             backdrop.color = {0.5f, 0.8f, 1, 1};
         },
         false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        const uint64_t before = w.backend->pixelsDrawn();
        w.frame();
        const long long drawn = static_cast<long long>(w.backend->pixelsDrawn() - before);
        if (s.small) {
            EXPECT_LT(drawn * 4, canvas) << "a small change redraws a small part";
        }
        if (s.most > 0) {
            EXPECT_LE(drawn, s.most);
        }
        EXPECT_GT(drawn, 0);
        SDL_Surface* partial = w.backend->captureFrame();
        w.backend->invalidate();
        w.frame();
        EXPECT_EQ(static_cast<long long>(w.backend->pixelsDrawn() - before - drawn), canvas);
        SDL_Surface* full = w.backend->captureFrame();
        EXPECT_EQ(differingPixels(partial, full), 0);
        SDL_FreeSurface(partial);
        SDL_FreeSurface(full);
    }
}

// A clock shows a new text every frame: its past texts go, only a little is kept.
TEST(Redraw, ARunningClockDoesNotPileUpItsPastTexts) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    rt::Label& clock = w.ui("Clock", {400, 100}, {0, 300, 0}).add<rt::Label>("", 60);
    w.frame();
    const size_t one = [&] {
        clock.text = "00:00.00";
        w.frame();
        return w.backend->text().bytes();
    }();
    ASSERT_GT(one, 0u);
    for (int i = 1; i < 300; ++i) {
        char text[16];
        SDL_snprintf(text, sizeof text, "00:%02d.%02d", i / 100, i % 100);
        clock.text = text;
        w.frame();
    }
    EXPECT_LE(w.backend->text().bytes(), (size_t{512} << 10) + 2 * one);
    EXPECT_EQ(w.backend->framesDrawn(), 301u);
}

}  // namespace

namespace {

// A decoration drifting slowly is drawn once per pixel step, not once per display refresh, and
// each frame is the one drawn in full (pictures lie on whole pixels: nothing else differs).
TEST(Redraw, ASlowDriftIsDrawnOncePerPixelStep) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    w.sprite("Tile/halves", {0, 0, 0}, {11, 19}).order = -1;
    rt::Sprite& bubble = w.sprite("Tile/red", {-3, 1, 0}, {2, 2});
    w.frame();
    const float pixelsPerUnit = 1136.0f / 20;
    const float speed = 20 / pixelsPerUnit;  // 20 pixels a second, slanted
    std::set<std::pair<long, long>> steps;
    const uint64_t before = w.backend->framesDrawn();
    for (int i = 1; i <= 180; ++i) {  // three seconds at 60 frames a second
        const float t = static_cast<float>(i) / 60;
        const rt::Vec3 at{-3 + speed * t, 1 + 0.5f * speed * t, 0};
        bubble.object().setLocalPosition(at);
        w.frame();
        EXPECT_TRUE(w.backend->resting()) << "frame " << i;
        const rt::Vec2 s = w.screenOf(at);
        steps.emplace(std::lround(s.x), std::lround(s.y));
    }
    const uint64_t drawn = w.backend->framesDrawn() - before;
    EXPECT_LE(drawn, steps.size() + 1) << "a frame only for a new pixel position";
    EXPECT_GE(drawn, steps.size() / 2) << "every pixel step is still shown";
    SDL_Surface* shown = w.backend->captureFrame();
    w.backend->invalidate();
    w.frame();
    SDL_Surface* full = w.backend->captureFrame();
    EXPECT_EQ(differingPixels(shown, full), 0);
    SDL_FreeSurface(shown);
    SDL_FreeSurface(full);

    // A fast move is no drift: the screen is not at rest.
    bubble.object().setLocalPosition({3, 1, 0});
    w.frame();
    EXPECT_FALSE(w.backend->resting());
}

// The largest difference of any channel between two captures of the same size.
int largestDifference(SDL_Surface* a, SDL_Surface* b) {
    int most = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const Uint32 p = static_cast<const Uint32*>(a->pixels)[y * (a->pitch / 4) + x];
            const Uint32 q = static_cast<const Uint32*>(b->pixels)[y * (b->pitch / 4) + x];
            for (int shift : {0, 8, 16})
                most = std::max(most, std::abs(static_cast<int>((p >> shift) & 0xff) -
                                               static_cast<int>((q >> shift) & 0xff)));
        }
    return most;
}

// Pictures and texts in a colour or seen through at an opacity: in their first frame the
// renderer tints them, in the frames after a small see-through or tinted one is drawn from a copy
// made in that colour and opacity, and an opaque one is kept in the window's own format. Each
// looks as tinted and blended, and the same from frame to frame.
TEST(Render, TintedAndSeeThroughItemsKeepTheirLookFromFrameToFrame) {
    struct Case {
        const char* what;
        const char* picture;  // nullptr: a label
        float size;
        rt::Color colour;
        SDL_Color centre;     // over black
        bool button = false;  // a picture of the UI rather than the world
    };
    for (const Case& c : {
             Case{"a see-through dot", "Tile/dot", 1.5f, {1, 1, 1, 0.75f}, {191, 0, 0, 255}},
             Case{"a tinted dot", "Tile/dot", 1.5f, {0.5f, 1, 1, 1}, {127, 0, 0, 255}},
             Case{"a small opaque square seen through",
                  "Tile/red",
                  1.5f,
                  {1, 1, 1, 0.6f},
                  {134, 19, 19, 255}},
             Case{"a large opaque square seen through",
                  "Tile/red",
                  6.0f,
                  {1, 1, 1, 0.6f},
                  {134, 19, 19, 255}},
             Case{"a tinted opaque square",
                  "Tile/white",
                  1.5f,
                  {0.2f, 0.6f, 0.4f, 1},
                  {51, 153, 102, 255}},
             Case{"a tinted label", nullptr, 0, {0.2f, 0.4f, 0.8f, 1}, {}},
             Case{"a tinted button", "Tile/dot", 240, {0.5f, 1, 1, 1}, {127, 0, 0, 255}, true},
         }) {
        SCOPED_TRACE(c.what);
        SdlWorld w;
        ASSERT_TRUE(w.ready());
        w.folder.write("Tile/dot.svg",
                       R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                       R"(<circle cx="50" cy="50" r="40" fill="#ff0000"/></svg>)");
        w.sprite("Tile/halves", {0, 5, 0}, {11, 8}).order = -1;  // something to see through to
        if (c.button) {
            w.ui("Over", {c.size, c.size}, {0, 300, 0}).add<rt::Image>(c.picture, c.colour);
            w.ui("Under", {c.size, c.size}, {0, -300, 0}).add<rt::Image>(c.picture, c.colour);
        } else if (c.picture) {
            w.sprite(c.picture, {0, 1, 0}, {c.size, c.size}).color = c.colour;
            w.sprite(c.picture, {0, -5, 0}, {c.size, c.size}).color = c.colour;  // over black
        } else {
            w.ui("Over", {400, 80}, {0, 300, 0}).add<rt::Label>("12:34.56", 60).color = c.colour;
            w.ui("Under", {400, 80}, {0, -300, 0}).add<rt::Label>("12:34.56", 60).color = c.colour;
        }
        w.frame();
        SDL_Surface* first = w.backend->captureFrame();
        for (int i = 0; i < 3; ++i) {
            w.backend->invalidate();
            w.frame();
        }
        SDL_Surface* later = w.backend->captureFrame();
        EXPECT_LE(largestDifference(first, later), 2);
        SDL_FreeSurface(first);
        SDL_FreeSurface(later);
        if (c.picture) {
            const SDL_Color got = w.pixel(c.button ? rt::Vec2{320, 268} : w.screenOf({0, -5, 0}));
            EXPECT_TRUE(near(got, c.centre.r, c.centre.g, c.centre.b, 3)) << show(got);
        }
    }
}

// A tinted button that a drift passes over is redrawn, unchanged, in every frame of the drift;
// after a second of them it is drawn from a copy in its colour. It looks as it did, and the
// switch redraws it once, not in every frame.
TEST(Redraw, AButtonADriftPassesOverKeepsItsLookAndIsNotRedrawnWhole) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    w.ui("Button", {300, 120}, {0, 0, 0})
        .add<rt::Image>("Tile/white", rt::Color{0.2f, 0.6f, 0.4f, 1});
    rt::Sprite& bubble = w.sprite("Tile/red", {-2, 0, 0}, {1, 1});
    w.frame();
    const float pixelsPerUnit = 1136.0f / 20;
    long most = 0;  // pixels drawn in one frame, once the drift is under way
    for (int i = 1; i <= 90; ++i) {
        const uint64_t before = w.backend->pixelsDrawn();
        bubble.object().setLocalPosition({-2 + 2.0f * static_cast<float>(i) / pixelsPerUnit, 0, 0});
        w.frame();
        if (i > 35) most = std::max(most, static_cast<long>(w.backend->pixelsDrawn() - before));
    }
    EXPECT_LT(most, 300 * 120 / 4) << "the button drawn whole again";
    SDL_Surface* shown = w.backend->captureFrame();
    const rt::Vec2 away{320 + 120, 568};  // on the button, far from the bubble
    const SDL_Color was = w.capture().at(away);
    w.backend->invalidate();
    w.frame();
    SDL_Surface* full = w.backend->captureFrame();
    EXPECT_LE(largestDifference(shown, full), 2) << "partial frames against one drawn in full";
    EXPECT_TRUE(near(was, 51, 153, 102, 3)) << show(was);
    SDL_FreeSurface(shown);
    SDL_FreeSurface(full);
}

}  // namespace
