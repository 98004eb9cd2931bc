// The how-to screen's data: two instruction panels (a picture and its caption) and the OK button.
#include <string>

#include "platform/core/runtime.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"
#include "title/how_to_demo.h"
#include "title/how_to_manager.h"
#include "title/palette.h"
#include "title/title_scenes.h"

namespace title {

namespace {

using rt::kit::button;
using rt::kit::fullScreen;
using rt::kit::label;
using rt::kit::uiObject;

rt::Object& panel(rt::Runtime& rt, rt::Object& canvas, const std::string& name,
                  const std::string& picture, const std::string& caption, float y) {
    // The picture and the caption stay inside the card's frame line (8 % in from each edge).
    rt::Object& p = uiObject(rt, name, canvas, {580, 410}, {0.5f, 0.5f}, {0, y});
    p.add<rt::Image>("UI/panel", rt::Color{1, 1, 1, 0.94f}).raycastTarget = false;
    // The pictures are 4:3 cards with their own rim.
    uiObject(rt, name + "Picture", p, {320, 240}, {0.5f, 0.5f}, {0, 46})
        .add<rt::Image>(picture)
        .raycastTarget = false;
    label(rt, name + "Text", p, caption, 22, {480, 72}, {0.5f, 0.5f}, {0, -128})
        .get<rt::Label>()
        ->color = palette::kInk;
    return p;
}

void buildHowTo(rt::Runtime& rt) {
    rt::kit::mainCamera(rt, 10);
    rt::Object& canvas = rt::kit::canvas(rt);
    auto& hm = rt.create("HowToManager").add<HowToManager>();
    hm.push = "Sound/push";
    const bool jp = rt.language() == rt::Language::Japanese;

    fullScreen(rt, "Sea", canvas, "Background/back01", {}).get<rt::Image>()->raycastTarget = false;
    rt::Object& heading = label(rt, "HowToTitle", canvas, jp ? "あそびかた" : "How to Play", 44,
                                {500, 60}, {0.5f, 1}, {0, -58});
    heading.get<rt::Label>()->color = palette::kInk;
    heading.get<rt::Label>()->bold = true;

    // Lines are broken where they read best; a line too long for its card still wraps.
    hm.howTo1 = &panel(rt, canvas, "howTo1", "HowTo/howto1",
                       jp ? "タイルを　タップすると　くるっと　まわるよ。\nおなじ色の　くじらを　"
                            "つなげて　ぜんぶ　そろえよう！"
                          : "Tap a tile to give it a quarter turn.\nJoin halves of one colour "
                            "into whole whales!",
                       250);
    hm.howTo2 = &panel(rt, canvas, "howTo2", "HowTo/howto2",
                       jp ? "タイルを　ドラッグすると　いれかえられるよ。\nつながった　ふちは　"
                            "まるごと　一ぴきの　くじらに！"
                          : "Drag a tile onto another to swap the two.\nA matched edge makes "
                            "one whole whale!",
                       -175);
    addTurnDemo(rt, *hm.howTo1->find("howTo1Picture"));
    addSwapDemo(rt, *hm.howTo2->find("howTo2Picture"));
    hm.OKButton = &button(rt, "OKButton", canvas, "UI/button", {0.27f, 0.5f, 0.82f, 1}, {240, 96},
                          {0.5f, 0.5f}, {0, -430}, [&hm] { hm.PushOK(); });  // clear of the banner
    label(rt, "OKText", *hm.OKButton, "OK", 40, {200, 60}).get<rt::Label>()->color = {1, 1, 1, 1};

    hm.whiteFade = &fullScreen(rt, "whiteFade", canvas, "", {1, 1, 1, 1});
}

}  // namespace

void registerHowToScene(rt::Runtime& runtime) {
    runtime.registerScene("HowTo", buildHowTo);
}

}  // namespace title
