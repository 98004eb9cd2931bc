// The canvas on screens of every shape: its size and safe area from the screen's pixels, where
// edge-anchored interface and full-screen covers go, and that all of it follows a resize.
#include <gtest/gtest.h>

#include "platform/core/draw_list.h"
#include "platform/core/screen_layout.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/camera.h"
#include "platform/scene/sprite.h"
#include "platform/ui/ui.h"
#include "test_world.h"

namespace {

TEST(Screen, TheCanvasKeepsTheDesignsWidthOrHeightAndTakesTheScreensShape) {
    struct Case {
        const char* screen;
        float pixelW, pixelH, perDp;
        rt::Insets safe;                                              // physical pixels
        float width, height, safeX, safeY, safeW, safeH, unitsPerDp;  // adverts: layout units
    } cases[] = {
        // clang-format off
        {"the design", 1280, 2272, 2, {}, 640, 1136, 0, 0, 640, 1136, 1},
        {"a 19.5:9 phone with a notch", 1170, 2532, 3, {141, 0, 102, 0},
         640, 1385.03f, 0, 55.79f, 640, 1252.1f, 1},
        {"a 20:9 phone", 1080, 2400, 2.625f, {}, 640, 1422.22f, 0, 0, 640, 1422.22f, 1},
        {"a 4:3 tablet", 1536, 2048, 2, {}, 852, 1136, 0, 0, 852, 1136, 1},
        {"a landscape window", 1280, 800, 1, {0, 30, 0, 30},
         1817.6f, 1136, 42.6f, 0, 1732.4f, 1136, 1},
        // clang-format on
    };
    for (const Case& c : cases) {
        const rt::ScreenInfo s = rt::canvasFor({}, c.pixelW, c.pixelH, c.safe, c.perDp);
        EXPECT_NEAR(s.width, c.width, 0.05f) << c.screen;
        EXPECT_NEAR(s.height, c.height, 0.05f) << c.screen;
        EXPECT_NEAR(s.safeX, c.safeX, 0.05f) << c.screen;
        EXPECT_NEAR(s.safeY, c.safeY, 0.05f) << c.screen;
        EXPECT_NEAR(s.safeWidth, c.safeW, 0.05f) << c.screen;
        EXPECT_NEAR(s.safeHeight, c.safeH, 0.05f) << c.screen;
        EXPECT_NEAR(s.unitsPerDp, c.unitsPerDp, 0.001f) << c.screen;
        EXPECT_FLOAT_EQ(s.deviceScale, c.perDp) << c.screen;
        EXPECT_GE(rt::coverScale(s), 1.0f) << c.screen;
    }
    const rt::ScreenInfo none = rt::canvasFor({}, 0, 0, {}, 2);
    EXPECT_EQ(none.width, 640) << "no window yet: the design";
    EXPECT_EQ(none.height, 1136);
}

// A canvas with an object at each kind of anchor and the two kinds of full-screen cover.
struct AnchoredScene : TestWorld {
    rt::Object* canvas = nullptr;
    rt::Object *topLeft = nullptr, *bottomRight = nullptr, *centre = nullptr, *leftMiddle = nullptr;
    rt::Object *dimmer = nullptr, *picture = nullptr, *dimmerChild = nullptr;

    explicit AnchoredScene(const rt::ScreenInfo& s) {
        backend.setScreen(s);
        canvas = &rt::kit::canvas(runtime);
        topLeft = &rt::kit::uiObject(runtime, "topLeft", *canvas, {100, 50}, {0, 1}, {60, -35});
        bottomRight =
            &rt::kit::uiObject(runtime, "bottomRight", *canvas, {100, 50}, {1, 0}, {-60, 35});
        centre = &rt::kit::uiObject(runtime, "centre", *canvas, {100, 50}, {0.5f, 0.5f}, {0, 200});
        leftMiddle = &rt::kit::uiObject(runtime, "left", *canvas, {100, 50}, {0, 0.5f}, {60, 0});
        dimmer = &rt::kit::fullScreen(runtime, "dimmer", *canvas, "", {0, 0, 0, 0.5f});
        dimmerChild = &rt::kit::uiObject(runtime, "close", *dimmer, {80, 80}, {1, 1}, {-50, -50});
        picture = &rt::kit::fullScreen(runtime, "picture", *canvas, "Background/back01", {});
        frames(1);
    }
    // The centre of an object in canvas units, origin at the canvas's bottom left.
    rt::Vec2 at(const rt::Object& o) const {
        const rt::UiRect::Rect r = o.uiRect()->worldRect();
        const rt::ScreenInfo s = backend.screen();
        return {r.x + r.w / 2 + s.width / 2, r.y + r.h / 2 + s.height / 2};
    }
};

void expectLaidOut(const AnchoredScene& w, const char* shape) {
    const rt::ScreenInfo s = w.backend.screen();
    const rt::Insets in = rt::interfaceInsets(s);
    const float left = in.left, right = s.width - in.right;
    const float bottom = in.bottom, top = s.height - in.top;
    EXPECT_NEAR(w.at(*w.topLeft).x, left + 60, 0.01f) << shape;
    EXPECT_NEAR(w.at(*w.topLeft).y, top - 35, 0.01f) << shape;
    EXPECT_NEAR(w.at(*w.bottomRight).x, right - 60, 0.01f) << shape;
    EXPECT_NEAR(w.at(*w.bottomRight).y, bottom + 35, 0.01f) << shape;
    EXPECT_NEAR(w.at(*w.leftMiddle).y, s.height / 2, 0.01f) << shape << ": the centre line stays";
    EXPECT_NEAR(w.at(*w.centre).x, s.width / 2, 0.01f) << shape << ": centred stays centred";
    EXPECT_NEAR(w.at(*w.centre).y, s.height / 2 + 200, 0.01f) << shape;

    const rt::Vec2 dim = w.dimmer->uiRect()->size;
    EXPECT_FLOAT_EQ(dim.x, s.width) << shape << ": a plain cover stretches over the screen";
    EXPECT_FLOAT_EQ(dim.y, s.height) << shape;
    EXPECT_NEAR(w.at(*w.dimmerChild).x, right - 50, 0.01f) << shape << ": inside a cover too";
    EXPECT_NEAR(w.at(*w.dimmerChild).y, top - 50, 0.01f) << shape;
    const rt::Vec2 pic = w.picture->uiRect()->size;
    EXPECT_NEAR(pic.x / pic.y, 640.0f / 1136, 1e-4f)
        << shape << ": a picture keeps its proportions";
    EXPECT_GE(pic.x + 0.01f, s.width) << shape << ": and covers the screen";
    EXPECT_GE(pic.y + 0.01f, s.height) << shape;
    EXPECT_TRUE(pic.x <= s.width + 0.01f || pic.y <= s.height + 0.01f) << shape << ": no larger";
}

rt::ScreenInfo shape(float w, float h, rt::Insets safe = {}) {
    return rt::canvasFor({}, w, h, safe, 1);
}

TEST(Screen, EdgeAnchoredInterfaceKeepsToTheSafeAreaInADesignWideColumn) {
    const struct {
        const char* name;
        rt::ScreenInfo screen;
    } shapes[] = {
        {"9:16", shape(640, 1136)},
        {"9:19.5 with a notch", shape(390, 844, {47, 0, 34, 0})},
        {"9:21", shape(360, 840)},
        {"3:4", shape(768, 1024)},
        {"landscape with side insets", shape(1280, 800, {0, 44, 21, 44})},
    };
    for (const auto& s : shapes) {
        AnchoredScene w(s.screen);
        expectLaidOut(w, s.name);
    }
    // On the landscape window the column, not the screen's edge, holds the interface.
    AnchoredScene wide(shape(1280, 800));
    EXPECT_NEAR(wide.at(*wide.topLeft).x, (1817.6f - 640) / 2 + 60, 0.05f);
}

TEST(Screen, EverythingFollowsWhenTheScreenChangesShape) {
    AnchoredScene w(shape(640, 1136));
    expectLaidOut(w, "before");
    w.backend.setScreen(shape(390, 844, {47, 0, 34, 0}));
    w.frames(1);
    expectLaidOut(w, "a phone");
    w.backend.setScreen(shape(1280, 800));
    w.frames(1);
    expectLaidOut(w, "turned to landscape");
    // Objects made later on the same canvas follow it too.
    rt::Object& late = rt::kit::uiObject(w.runtime, "late", *w.canvas, {10, 10}, {1, 1}, {});
    EXPECT_NEAR(w.at(late).x, (1817.6f + 640) / 2, 0.05f);
}

// A picture drawn with room to spare round the design (852 x 1494 about 640 x 1136) covers the
// canvas at its own size, centred, on every shape up to the tallest phone and the tablet, so the
// design in its middle is never cut; only a wider window scales it up. It follows each change of
// shape from its own size, not from the size the last shape gave it.
TEST(Screen, APictureWithRoomToSpareCoversAtItsOwnSizeWhileTheRoomLasts) {
    const struct {
        const char* name;
        rt::ScreenInfo screen;
        float width;  // the picture's drawn width
    } shapes[] = {
        {"9:16", shape(640, 1136), 852},          {"9:19.5", shape(390, 844), 852},
        {"9:21", shape(360, 840), 852},           {"3:4", shape(768, 1024), 852},
        {"landscape", shape(1280, 800), 1817.6f}, {"9:16 again", shape(640, 1136), 852},
    };
    TestWorld w;
    w.backend.setScreen(shapes[0].screen);
    rt::Object& canvas = rt::kit::canvas(w.runtime);
    rt::Object& picture =
        rt::kit::fullScreen(w.runtime, "picture", canvas, "Title/titleBack", {}, {852, 1494});
    for (const auto& s : shapes) {
        w.backend.setScreen(s.screen);
        w.frames(1);
        const rt::UiRect::Rect r = picture.uiRect()->worldRect();
        EXPECT_NEAR(r.w, s.width, 0.05f) << s.name;
        EXPECT_NEAR(r.h, s.width * 1494 / 852, 0.1f) << s.name;
        EXPECT_NEAR(r.x + r.w / 2, 0, 0.01f) << s.name << ": centred";
        EXPECT_NEAR(r.y + r.h / 2, 0, 0.01f) << s.name;
        EXPECT_GE(r.w + 0.01f, s.screen.width) << s.name << ": covers the canvas";
        EXPECT_GE(r.h + 0.01f, s.screen.height) << s.name;
    }
}

TEST(Screen, TheWorldKeepsItsScaleAndABackgroundCoversTheView) {
    for (const rt::ScreenInfo& s : {shape(640, 1136), shape(360, 840), shape(1280, 800)}) {
        TestWorld w;
        w.backend.setScreen(s);
        rt::Object& cam = rt::kit::mainCamera(w.runtime, 10);
        const rt::Camera& camera = *cam.get<rt::Camera>();
        EXPECT_FLOAT_EQ(camera.pixelsPerUnit(), 1136.0f / 20) << s.width << "x" << s.height;
        EXPECT_NEAR(camera.viewSize().x, s.width / (1136.0f / 20), 1e-3f);
        EXPECT_NEAR(camera.worldToScreen({0, 0, 0}).x, s.width / 2, 1e-3f) << "the world centred";

        rt::Sprite& back = w.runtime.create("back").add<rt::Sprite>(
            "Background/back01", rt::Vec2{20 * 640.0f / 1136, 20}, rt::Color{}, -100);
        back.coversView = true;
        rt::DrawList list;
        rt::collectDrawList(w.runtime, list);
        ASSERT_EQ(list.world.size(), 1u);
        const rt::Vec2 drawn = list.world[0].size, view = camera.viewSize();
        EXPECT_GE(drawn.x + 1e-3f, view.x);
        EXPECT_GE(drawn.y + 1e-3f, view.y);
        EXPECT_NEAR(drawn.x / drawn.y, 640.0f / 1136, 1e-4f);

        // One drawn with room to spare round the design keeps the design's scale while the
        // room lasts (no part of the design is cut), and only a wider view scales it up.
        rt::Sprite& wide = w.runtime.create("wide").add<rt::Sprite>(
            "Title/titleBack", rt::Vec2{20 * 852.0f / 1136, 20 * 1494.0f / 1136}, rt::Color{},
            -100);
        wide.coversView = true;
        rt::collectDrawList(w.runtime, list);
        ASSERT_EQ(list.world.size(), 2u);
        const rt::Vec2 roomy =
            (list.world[0].picture == &wide.picture ? list.world[0] : list.world[1]).size;
        EXPECT_GE(roomy.x + 1e-3f, view.x);
        EXPECT_GE(roomy.y + 1e-3f, view.y);
        const bool fits = view.x <= wide.size.x && view.y <= wide.size.y;
        if (fits) {
            EXPECT_FLOAT_EQ(roomy.x, wide.size.x) << s.width << "x" << s.height;
        }
    }
}

}  // namespace
