/*
 * Checks the way from raw input to the objects that react to it. Ray casts pick hit areas by depth
 * and layer, a press goes to the UI first and otherwise to the object under the pointer, and text
 * reaches the field that has the focus. Most tests send events through the backend and run frames
 * to have them processed, while one feeds an rt::InputQueue directly to see how it spreads events
 * over frames. The choice of the main camera and the tracking of hit areas are tested on bare
 * worlds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/raycast.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/camera.h"
#include "platform/scene/hit_area.h"
#include "platform/ui/ui.h"
#include "test_world.h"

namespace {

// Writes each pointer hook it receives to a shared log as "<name>.<hook>", so a test can check
// which object was called and in what order. log has to be set before the first event, as the
// hooks use it without a null check.
class Pressable : public rt::Cloneable<Pressable, rt::Behaviour> {
  public:
    std::vector<std::string>* log = nullptr;
    void onPointerDown() override { log->push_back(object().name() + ".down"); }
    void onPointerDrag() override { log->push_back(object().name() + ".drag"); }
    void onPointerUp() override { log->push_back(object().name() + ".up"); }
};

// A camera at z = -10 facing three overlapping boxes of 2 x 2 at different depths. "front" is
// shifted sideways by 0.5 and "half" is on a layer of its own, so the aim and the mask together
// decide which boxes a ray can meet.
struct Board : TestWorld {
    std::vector<std::string> log;
    rt::Camera* cam = nullptr;
    Board() {
        runtime.registerScene("S", [this](rt::Runtime& rt) {
            rt::Object& c = rt.create("Main Camera");
            c.setTag("MainCamera");
            c.setLocalPosition({0, 0, -10});
            cam = &c.add<rt::Camera>();
            // Clears bit 9 alone. Pointer presses thus pass through "half", while rt::raycast goes
            // by the mask it is given and can still hit it.
            cam->eventMask = ~rt::layerBit(9);
            box("back", {0, 0, 0}, 8);
            box("front", {0.5f, 0, -2}, 8);
            box("half", {0, 0, -5}, 9);  // nearer but on a layer the camera ignores
        });
        runtime.loadScene("S");
        frames(1);
    }
    void box(const char* name, rt::Vec3 at, int layer) {
        rt::Object& o = runtime.create(name);
        o.setLocalPosition(at);
        o.setLayer(layer);
        o.add<rt::BoxHitArea>(rt::Vec2{2, 2});
        o.add<Pressable>().log = &log;
    }
    // Lets tests aim at world points rather than fixed pixels. cam is null until the scene is
    // built, so this works only after the constructor's frame.
    rt::Vec2 screenOf(rt::Vec3 world) { return cam->worldToScreen(world); }
};

TEST(HitAreas, RayTakesTheNearestHitOnTheMaskAndTouchingBoxesIntersect) {
    Board b;
    const uint32_t tiles = rt::layerBit(8);
    // x = 0.6 is inside both boxes on layer 8, as "back" spans -1 to 1 and "front" -0.5 to 1.5, so
    // depth decides. At x = -0.9 only "back" is left.
    rt::BoxHitArea* hit = rt::raycast(b.runtime, b.screenOf({0.6f, 0, 0}), tiles);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->object().name(), "front");
    hit = rt::raycast(b.runtime, b.screenOf({-0.9f, 0, 0}), tiles);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->object().name(), "back");
    EXPECT_EQ(rt::raycast(b.runtime, b.screenOf({5, 5, 0}), tiles), nullptr);
    EXPECT_EQ(rt::raycast(b.runtime, b.screenOf({0, 0, 0}), rt::layerBit(9))->object().name(),
              "half");

    // An inactive object and a disabled component both drop out: the same ray first falls through
    // to "back" and then finds nothing.
    b.runtime.find("front")->setActive(false);
    EXPECT_EQ(rt::raycast(b.runtime, b.screenOf({0.6f, 0, 0}), tiles)->object().name(), "back");
    b.runtime.find("back")->get<rt::BoxHitArea>()->enabled = false;
    EXPECT_EQ(rt::raycast(b.runtime, b.screenOf({0.6f, 0, 0}), tiles), nullptr);

    // A shared edge counts as an overlap: a ends at x = 1, where touching begins. A gap of 0.01 is
    // enough to part them.
    const rt::Box a{0, 0, 1, 1}, touching{1, 0, 2, 1}, apart{1.01f, 0, 2, 1};
    EXPECT_TRUE(a.intersects(touching));
    EXPECT_FALSE(a.intersects(apart));
}

TEST(Pointer, PressDragReleaseGoToThePressedObjectAndScreenMapsToWorld) {
    Board b;
    const rt::Vec2 s = b.screenOf({0.6f, 0, 0});
    // The point was taken at z = 0 and comes back on the camera plane with the same x, so this
    // camera projects along parallel lines.
    const rt::Vec3 back = b.cam->screenToWorld(s);
    EXPECT_NEAR(back.x, 0.6f, 1e-4);
    EXPECT_NEAR(back.z, -10, 1e-4) << "depth 0 is the camera plane";

    b.backend.pointerDown(s);
    b.frames(1);
    b.backend.pointerMove({s.x + 200, s.y});
    // One move but two frames, and the log shows two drags: the hook runs for each frame of the
    // hold, not for each move. The frames of the press and the release log no drag of their own.
    b.frames(2);
    b.backend.pointerUp({s.x + 200, s.y});
    b.frames(1);
    EXPECT_EQ(b.log,
              (std::vector<std::string>{"front.down", "front.drag", "front.drag", "front.up"}));
}

TEST(Pointer, UiTakesThePressFirstAndButtonsClickOnlyWhenReleasedOverThem) {
    Board b;
    int clicks = 0;
    rt::Object& canvas = b.runtime.create("Canvas");
    canvas.add<rt::Canvas>();
    canvas.add<rt::UiRect>(rt::Vec2{640, 1136});
    rt::Object& button = b.runtime.create("HintButton", &canvas);
    button.add<rt::UiRect>(rt::Vec2{200, 100});
    button.add<rt::Image>();
    auto& btn = button.add<rt::Button>([&] { ++clicks; });
    // The middle of the screen, where the button lies over the board's boxes; the empty log below
    // therefore shows that the UI kept the press.
    const rt::Vec2 centre{320, 568};

    b.backend.pointerDown(centre);
    b.frames(1);
    EXPECT_TRUE(b.runtime.pointerOverUi());
    b.backend.pointerUp(centre);
    b.frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(b.log.empty()) << "the board below never saw the press";

    b.backend.pointerDown(centre);
    b.frames(1);
    // The button reaches 100 to each side of its centre, so 300 is well off it.
    b.backend.pointerUp({centre.x + 300, centre.y});
    b.frames(1);
    EXPECT_EQ(clicks, 1) << "released elsewhere";

    btn.interactable = false;
    b.backend.pointerDown(centre);
    b.frames(1);
    b.backend.pointerUp(centre);
    b.frames(1);
    EXPECT_EQ(clicks, 1);

    // Set back to true so that the group added next is the only thing left that can stop the
    // click.
    btn.interactable = true;
    button.add<rt::CanvasGroup>().interactable = false;
    b.backend.pointerDown(centre);
    b.frames(1);
    b.backend.pointerUp(centre);
    b.frames(1);
    EXPECT_EQ(clicks, 1) << "a group that is not interactable blocks the click";
}

// Queues three events with no frame between them. takeFrame stops before an event that would
// reverse the pointer within the same frame, so the calls yield press, release and press in turn.
// Taken all at once, a quick tap would leave no frame in which the pointer is held.
TEST(Pointer, APressAndReleaseQueuedTogetherTakeTwoFrames) {
    rt::InputQueue q;
    q.push({rt::InputEvent::Type::PointerDown, {1, 1}});
    q.push({rt::InputEvent::Type::PointerUp, {2, 2}});
    q.push({rt::InputEvent::Type::PointerDown, {3, 3}});
    rt::PointerState p;
    bool back = false, quit = false;
    q.takeFrame(p, back, quit);
    // down and up mark the frame of the change, while held is the state that lasts between them.
    EXPECT_TRUE(p.down && p.held && !p.up);
    q.takeFrame(p, back, quit);
    EXPECT_TRUE(p.up && !p.held && !p.down);
    EXPECT_EQ(p.position, (rt::Vec2{2, 2}));
    q.takeFrame(p, back, quit);
    EXPECT_TRUE(p.down);
    EXPECT_TRUE(q.empty());
}

// Steps through what can change the answer: gaining the tag, going inactive and back, losing the
// tag, and destruction. No frame is run in between, so a remembered result must not outlive the
// change that made it wrong. With no active tagged camera the choice falls back to the first one.
TEST(Cameras, MainCameraIsTheActiveTaggedOneAndFollowsChangesToIt) {
    TestWorld w;
    rt::Object& plain = w.runtime.create("Plain Camera");
    rt::Camera& first = plain.add<rt::Camera>();
    EXPECT_EQ(w.runtime.mainCamera(), &first) << "no tagged camera: the first one";
    rt::Object& main = w.runtime.create("Main Camera");
    rt::Camera& tagged = main.add<rt::Camera>();
    main.setTag("MainCamera");
    EXPECT_EQ(w.runtime.mainCamera(), &tagged);
    EXPECT_EQ(w.runtime.mainCamera(), &tagged);
    main.setActive(false);
    EXPECT_EQ(w.runtime.mainCamera(), &first);
    main.setActive(true);
    EXPECT_EQ(w.runtime.mainCamera(), &tagged);
    main.setTag("Untagged");
    EXPECT_EQ(w.runtime.mainCamera(), &first);
    main.setTag("MainCamera");
    EXPECT_EQ(w.runtime.mainCamera(), &tagged);
    // Takes effect at once, so main and tagged refer to nothing from here on and must not be used
    // again.
    w.runtime.destroyImmediate(main);
    EXPECT_EQ(w.runtime.mainCamera(), &first);
}

TEST(HitAreas, ObjectsKnowWhetherTheyCarryOneAndCopiesCarryTheirs) {
    TestWorld w;
    rt::Object& cam = w.runtime.create("Main Camera");
    cam.setTag("MainCamera");
    cam.setLocalPosition({0, 0, -10});
    const rt::Camera& camera = cam.add<rt::Camera>();
    rt::Object& box = w.runtime.create("box");
    EXPECT_FALSE(box.hasHitArea());
    rt::BoxHitArea& area = box.add<rt::BoxHitArea>(rt::Vec2{2, 2});
    EXPECT_TRUE(box.hasHitArea());
    const rt::Vec2 centre = camera.worldToScreen({0, 0, 0});
    // ~0u sets every bit of the mask, so layers play no part in this test.
    EXPECT_EQ(rt::raycast(w.runtime, centre, ~0u), &area);
    box.removeComponent(&area);
    EXPECT_FALSE(box.hasHitArea());
    EXPECT_EQ(rt::raycast(w.runtime, centre, ~0u), nullptr);

    // The template carries the same area at the same place as its copy, yet the ray must return
    // the copy: a template is not part of the scene.
    rt::Object& stamp = w.runtime.createTemplate("stamp");
    stamp.add<rt::BoxHitArea>(rt::Vec2{2, 2});
    rt::Object& copy = w.runtime.instantiate(stamp);
    EXPECT_TRUE(copy.hasHitArea());
    ASSERT_NE(rt::raycast(w.runtime, centre, ~0u), nullptr);
    EXPECT_EQ(&rt::raycast(w.runtime, centre, ~0u)->object(), &copy);
}

// Two text fields and a button, each 200 x 60, at UI heights 200, 0 and -200, so a press at one of
// these heights meets just one of them. ended records the text that field A reports when its edit
// ends.
struct TextForm : TestWorld {
    rt::InputField* a = nullptr;
    rt::InputField* b = nullptr;
    std::vector<std::string> ended;
    TextForm() {
        runtime.registerScene("S", [this](rt::Runtime& rt) {
            rt::Object& canvas = rt::kit::canvas(rt);
            a = rt::kit::inputField(rt, "A", canvas, "", {200, 60}, {0.5f, 0.5f}, {0, 200}, "", 30)
                    .get<rt::InputField>();
            b = rt::kit::inputField(rt, "B", canvas, "", {200, 60}, {0.5f, 0.5f}, {0, 0}, "", 30)
                    .get<rt::InputField>();
            rt::kit::button(rt, "C", canvas, "", {}, {200, 60}, {0.5f, 0.5f}, {0, -200}, [] {});
            a->onEndEdit = [this](const std::string& t) { ended.push_back(t); };
        });
        runtime.loadScene("S");
        frames(1);
    }
    // A full press and release on the middle column, with a frame for each half. uiY counts from
    // the canvas centre, so 200 becomes screen y 768.
    void pressAt(float uiY) {
        const rt::Vec2 p{320, 568 + uiY};
        backend.pointerDown(p);
        frames(1);
        backend.pointerUp(p);
        frames(1);
    }
    // Sends the whole string as one event, however many characters it holds.
    void type(const std::string& text) {
        backend.inject({rt::InputEvent::Type::Text, {}, text});
        frames(1);
    }
    void erase() {
        backend.inject({rt::InputEvent::Type::Erase, {}});
        frames(1);
    }
    // Reads the label that is drawn, not the field's own text; the two differ by the caret while
    // the field has the focus. The lookup is not checked, so the field must exist.
    std::string shown(const char* field) const {
        return runtime.findPath(std::string("Canvas/") + field + "/Text")->get<rt::Label>()->text;
    }
};

TEST(TextFields, TypingGoesToTheFieldPressedLastAndAPressElsewhereEndsTheEdit) {
    TextForm f;
    f.type("lost");  // no field has the focus
    EXPECT_EQ(f.a->text, "");
    EXPECT_EQ(f.runtime.focusedField(), nullptr);

    f.pressAt(200);
    EXPECT_EQ(f.runtime.focusedField(), f.a);
    f.type("12");
    f.type("\xC3\xA9");  // one two-byte character
    EXPECT_EQ(f.a->text, "12\xC3\xA9");
    EXPECT_EQ(f.shown("A"), "12\xC3\xA9|");  // with a caret while focused
    // One erase has to take both bytes of the last character; removing a single byte would leave
    // broken UTF-8 behind.
    f.erase();
    EXPECT_EQ(f.a->text, "12");
    f.erase();
    EXPECT_EQ(f.a->text, "1");

    f.pressAt(0);  // the other field takes the focus: the first one's edit ends
    EXPECT_FALSE(f.a->focused);
    // Exactly one entry, holding the text as it stood when the focus left.
    EXPECT_EQ(f.ended, std::vector<std::string>{"1"});
    f.type("x");
    EXPECT_EQ(f.a->text, "1");
    EXPECT_EQ(f.b->text, "x");
    EXPECT_EQ(f.shown("A"), "1");

    f.pressAt(-200);  // a button: no field is typed into
    EXPECT_EQ(f.runtime.focusedField(), nullptr);
    f.type("y");
    f.erase();
    EXPECT_EQ(f.b->text, "x");
}

TEST(TextFields, TypingStopsAtTheLimitAndErasingAnEmptyFieldDoesNothing) {
    TextForm f;
    // The limit counts characters, not bytes: after "ab" the first kana fills the third place
    // although it takes three bytes, and the second one is dropped.
    f.a->characterLimit = 3;
    f.pressAt(200);
    f.erase();
    EXPECT_EQ(f.a->text, "");
    f.type("abcdef");
    EXPECT_EQ(f.a->text, "abc");
    f.erase();
    f.type("\xE3\x81\x82\xE3\x81\x84");  // two kana: one fits
    EXPECT_EQ(f.a->text, "ab\xE3\x81\x82");
}

}  // namespace
