/*
 * Drives pointer gestures from end to end: events are put into the test backend, a frame is run to
 * process them, and the tests read the result from the widgets. They cover how a press is shared
 * between a button and the scroll view around it, when a drag ends, and how a slider and a toggle
 * react. The scroll tests share one scene, whose callbacks count clicks and the beginnings and
 * ends of drags.
 */
#include <gtest/gtest.h>

#include "platform/kit/scene_kit.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"
#include "test_world.h"

namespace {

// A canvas with a horizontal scroll view (400 x 200 at the centre) whose content, three times
// as wide, holds a button at the view's centre.
struct ScrollScene : TestWorld {
    // These stay null until the scene builder runs inside the constructor; they point at objects
    // of the runtime and own nothing.
    rt::Object* view = nullptr;
    rt::Object* content = nullptr;
    rt::ScrollView* scroll = nullptr;
    rt::Button* button = nullptr;
    int clicks = 0, begins = 0, ends = 0;

    ScrollScene() {
        // The builder and its callbacks capture this, so the fixture must not be copied or moved
        // once it is built.
        runtime.registerScene("S", [this](rt::Runtime& rt) {
            rt::Object& canvas = rt::kit::canvas(rt);
            view = &rt::kit::uiObject(rt, "view", canvas, {400, 200});
            scroll = &view->add<rt::ScrollView>();
            content = &rt::kit::uiObject(rt, "content", *view, {1200, 200});
            scroll->content = content;
            scroll->onBeginDrag = [this] { ++begins; };
            scroll->onEndDrag = [this] { ++ends; };
            button = rt::kit::button(rt, "button", *content, "", {}, {100, 100}, {0.5f, 0.5f}, {},
                                     [this] { ++clicks; })
                         .get<rt::Button>();
        });
        // Only requests the load; the frame that follows runs the builder and sets the pointers
        // above.
        runtime.loadScene("S");
        frames(1);
    }
    // Screen point of a UI point (the canvas centre is UI 0, 0).
    static rt::Vec2 at(float x, float y) { return {320 + x, 568 + y}; }
};

TEST(Gestures, AButtonInsideAScrollViewClicksUnlessThePressBecomesADrag) {
    ScrollScene s;
    // Screen point (320, 568), the centre of both the view and the button, so both are candidates
    // for this press.
    s.backend.pointerDown(ScrollScene::at(0, 0));
    s.frames(1);
    EXPECT_TRUE(s.button->pressed);
    s.backend.pointerUp(ScrollScene::at(2, 0));  // a small wobble is still a click
    s.frames(1);
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(s.begins, 0);

    const float before = s.content->localPosition().x;
    s.backend.pointerDown(ScrollScene::at(0, 0));
    s.frames(1);
    // These 20 units are spent on claiming the drag and do not shift the content, which is why the
    // test ends with a shift of 30 and not 50.
    s.backend.pointerMove(ScrollScene::at(-20, 0));  // past the threshold: the view takes over
    s.frames(1);
    EXPECT_FALSE(s.button->pressed) << "the button's press is cancelled";
    EXPECT_TRUE(s.scroll->dragging);
    s.backend.pointerMove(ScrollScene::at(-50, 0));
    s.frames(1);
    s.backend.pointerUp(ScrollScene::at(-50, 0));
    s.frames(1);
    EXPECT_EQ(s.clicks, 1) << "a drag is not a click";
    EXPECT_EQ(s.begins, 1);
    EXPECT_EQ(s.ends, 1);
    EXPECT_FALSE(s.scroll->dragging);
    // The content followed the pointer from where the drag was claimed (-20) to -50.
    EXPECT_FLOAT_EQ(s.content->localPosition().x, before - 30);
}

TEST(Gestures, AVerticalMoveDoesNotDragAHorizontalView) {
    ScrollScene s;
    s.backend.pointerDown(ScrollScene::at(0, 0));
    s.frames(1);
    // A long move, but across the view's direction, so the button keeps its press. The button
    // reaches 50 from its centre, which puts the release at 80 outside it.
    s.backend.pointerMove(ScrollScene::at(0, 80));
    s.frames(1);
    EXPECT_FALSE(s.scroll->dragging);
    EXPECT_TRUE(s.button->pressed);
    s.backend.pointerUp(ScrollScene::at(0, 80));  // released off the button: no click
    s.frames(1);
    EXPECT_EQ(s.clicks, 0);
}

TEST(Gestures, ADragWhoseViewGoesInactiveEndsThere) {
    ScrollScene s;
    // The button spans x -50 to 50 and the view -200 to 200, so x = 100 lands on the view alone.
    s.backend.pointerDown(ScrollScene::at(100, 0));  // on the view, beside the button
    s.frames(1);
    s.backend.pointerMove(ScrollScene::at(60, 0));
    s.frames(1);
    ASSERT_TRUE(s.scroll->dragging);
    // Switched off in the middle of the drag: the end callback must still come, and the release
    // further down must not cause a second one.
    s.view->setActive(false);
    s.backend.pointerMove(ScrollScene::at(0, 0));
    s.frames(1);
    EXPECT_FALSE(s.scroll->dragging);
    EXPECT_EQ(s.ends, 1);
    s.backend.pointerUp(ScrollScene::at(0, 0));
    s.frames(1);
    EXPECT_EQ(s.ends, 1);
}

TEST(Gestures, ASliderFollowsThePointerAndAToggleFlipsOnlyWhenReleasedOverIt) {
    TestWorld w;
    rt::Slider* slider = nullptr;
    rt::Toggle* toggle = nullptr;
    w.runtime.registerScene("S", [&](rt::Runtime& rt) {
        rt::Object& canvas = rt::kit::canvas(rt);
        slider = &rt::kit::uiObject(rt, "slider", canvas, {200, 40}, {0.5f, 0.5f}, {0, 100})
                      .add<rt::Slider>();
        toggle = &rt::kit::uiObject(rt, "toggle", canvas, {80, 80}, {0.5f, 0.5f}, {0, -100})
                      .add<rt::Toggle>();
    });
    w.runtime.loadScene("S");
    w.frames(1);
    // The slider is 200 wide around x = 0, so x = -50 gives (-50 + 100) / 200 = 0.25. The press
    // alone sets the value, with no move needed.
    w.backend.pointerDown(ScrollScene::at(-50, 100));  // a quarter along
    w.frames(1);
    EXPECT_FLOAT_EQ(slider->value, 0.25f);
    // This point is off the slider's height as well as past its end: a held slider keeps
    // following, and the value stops at 1.
    w.backend.pointerMove(ScrollScene::at(300, 0));  // far off to the right: the end
    w.frames(1);
    EXPECT_FLOAT_EQ(slider->value, 1);
    w.backend.pointerUp(ScrollScene::at(300, 0));
    w.frames(1);

    w.backend.pointerDown(ScrollScene::at(0, -100));
    w.frames(1);
    w.backend.pointerUp(ScrollScene::at(0, 200));
    w.frames(1);
    EXPECT_FALSE(toggle->isOn);
    w.backend.pointerDown(ScrollScene::at(0, -100));
    w.frames(1);
    // 10 off the centre each way is within the 40 the toggle reaches, so the release need not
    // match the press point.
    w.backend.pointerUp(ScrollScene::at(10, -90));
    w.frames(1);
    EXPECT_TRUE(toggle->isOn);
}

}  // namespace
