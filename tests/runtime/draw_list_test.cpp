/*
 * Builds small scenes in code and checks the two lists that rt::collectDrawList fills: world for
 * sprites and ui for what hangs on canvases. The tests create objects straight in the runtime,
 * without loading a scene or running a frame, then call the collector and read back the order,
 * colour and placement of the items. They cover sorting, opacity taken over from a group, the look
 * of a button that cannot be pressed, and the scaling of a sprite's tint.
 */
#include "platform/core/draw_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/scene/camera.h"
#include "platform/scene/sprite.h"
#include "platform/ui/ui.h"
#include "test_world.h"

namespace {

TEST(DrawList, SpritesByOrderThenDepthAndUiAboveWithGroupOpacity) {
    TestWorld w;
    rt::Object& cam = w.runtime.create("Main Camera");
    cam.setLocalPosition({0, 0, -10});
    cam.add<rt::Camera>();
    // The camera sits at z = -10, so a smaller z is nearer. Of the two sprites with order 0, "far"
    // at z 0 has to come before "near" at z -2, although it is created later.
    auto sprite = [&](const char* name, int order, float z) {
        rt::Object& o = w.runtime.create(name);
        o.setLocalPosition({0, 0, z});
        o.add<rt::Sprite>("", rt::Vec2{1, 1}, rt::Color{}, order);
    };
    sprite("top", 10, 0);
    sprite("near", 0, -2);
    sprite("far", 0, 0);
    sprite("back", -100, 0);
    w.runtime.create("hidden").add<rt::Sprite>().visible = false;

    // Created first but given sort order 100, so a list that merely followed creation order would
    // put its image ahead of the panel's.
    rt::Object& over = w.runtime.create("Overlay");
    over.add<rt::Canvas>().sortOrder = 100;
    over.add<rt::UiRect>(rt::Vec2{640, 1136});
    rt::Object& under = w.runtime.create("Canvas");
    under.add<rt::Canvas>();
    under.add<rt::UiRect>(rt::Vec2{640, 1136});
    rt::Object& panel = w.runtime.create("WinUI", &under);
    panel.add<rt::UiRect>(rt::Vec2{400, 300}, rt::Vec2{0.5f, 0});  // anchored to the bottom edge
    panel.setLocalPosition({0, 150, 0});
    // Group and image opacity multiply: 0.5 * 0.8 gives the 0.4 expected below.
    panel.add<rt::CanvasGroup>().alpha = 0.5f;
    panel.add<rt::Image>("UI/panel", rt::Color{1, 1, 1, 0.8f});
    rt::Object& ad = w.runtime.create("Ad", &over);
    ad.add<rt::UiRect>(rt::Vec2{640, 1136});
    ad.add<rt::Image>();

    rt::DrawList list;
    rt::collectDrawList(w.runtime, list);
    std::vector<std::string> names;
    for (const auto& d : list.world) names.push_back(d.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"back", "far", "near", "top"}));
    // One item for each of the two images; the canvases have a rect but no image and add nothing.
    ASSERT_EQ(list.ui.size(), 2u);
    EXPECT_EQ(list.ui[0].object, &panel) << "canvases draw in ascending sort order";
    EXPECT_FLOAT_EQ(list.ui[0].color.a, 0.4f);
    // Anchored to the bottom of a 1136-high canvas and lifted by 150: centre at y = -568 + 150.
    EXPECT_FLOAT_EQ(list.ui[0].transform.origin().y, -418);
    EXPECT_FLOAT_EQ(panel.position().y, -418);
}

}  // namespace

namespace {

TEST(DrawList, AButtonThatCannotBePressedIsDrawnGreyedWithItsIconAndCaption) {
    TestWorld w;
    rt::Object& canvas = w.runtime.create("Canvas");
    canvas.add<rt::Canvas>();
    canvas.add<rt::UiRect>(rt::Vec2{640, 1136});
    rt::Object& button = w.runtime.create("HintButton", &canvas);
    button.add<rt::UiRect>(rt::Vec2{200, 80});
    const rt::Color orange{1, 0.6f, 0.2f, 1};
    button.add<rt::Image>("UI/button", orange);
    rt::Button& b = button.add<rt::Button>();
    rt::Object& caption = w.runtime.create("Caption", &button);
    caption.add<rt::UiRect>(rt::Vec2{150, 40});
    caption.add<rt::Label>("Hint", 24, rt::Color{1, 1, 1, 1});
    // The control object: a sibling of the button with the same tint, whose colour must not change
    // when the button is switched off.
    rt::Object& beside = w.runtime.create("Beside", &canvas);
    beside.add<rt::UiRect>(rt::Vec2{10, 10});
    beside.add<rt::Image>("", orange);

    // Collects afresh on each call, so the state before and after the change to interactable can
    // be compared. The map is keyed by object name: names must be unique here, and a later item of
    // the same object would replace an earlier one.
    auto colours = [&] {
        rt::DrawList list;
        rt::collectDrawList(w.runtime, list);
        std::map<std::string, rt::Color> out;
        for (const rt::DrawItem& d : list.ui) out[d.object->name()] = d.color;
        return out;
    };
    // Spread between the strongest and the weakest channel: 0 for a pure grey, 1 - 0.2 = 0.8 for
    // the orange, so the greyed button has to stay below 0.4.
    auto saturation = [](rt::Color c) {
        return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
    };
    const auto on = colours();
    EXPECT_FLOAT_EQ(on.at("HintButton").r, orange.r) << "an enabled button as tinted";
    EXPECT_FLOAT_EQ(on.at("HintButton").a, 1);
    b.interactable = false;
    const auto off = colours();
    for (const char* name : {"HintButton", "Caption"}) {
        EXPECT_LT(off.at(name).a, on.at(name).a * 0.6f) << name << " fades";
        EXPECT_LT(off.at(name).r + off.at(name).g + off.at(name).b,
                  on.at(name).r + on.at(name).g + on.at(name).b)
            << name << " darkens";
    }
    EXPECT_LT(saturation(off.at("HintButton")), saturation(orange) / 2) << "greyed";
    EXPECT_FLOAT_EQ(off.at("Beside").r, orange.r) << "only the button and what is on it";
    EXPECT_FLOAT_EQ(off.at("Beside").a, 1);
}

TEST(DrawList, TintScaleMultipliesTheTintButNotTheOpacity) {
    TestWorld w;
    rt::Object& o = w.runtime.create("half");
    auto& sp = o.add<rt::Sprite>("", rt::Vec2{1, 1}, rt::Color{0.5f, 0.8f, 0.25f, 0.5f});
    // The collected colour is the tint times this: 0.5, 0.8 and 0.25 become 1, 1.6 and 0.5. A
    // clamp to 1 in the collector would fail the green channel.
    sp.tintScale = 2;
    rt::DrawList list;
    rt::collectDrawList(w.runtime, list);
    ASSERT_EQ(list.world.size(), 1u);
    const rt::Color c = list.world[0].color;
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 1.6f) << "above 1: drawn brighter than the picture";
    EXPECT_FLOAT_EQ(c.b, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.5f) << "opacity is not scaled";
}

}  // namespace
