/*
 * Registers a scene whose parts each keep their own small state: the box its quarter turns, the
 * button its press count, shown in the label above. An icon advert is built on the same canvas.
 */
#include "app/demo_scene.h"

#include <string>

#include "ads/icon_advert.h"
#include "platform/core/runtime.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/camera.h"
#include "platform/scene/hit_area.h"
#include "platform/scene/sprite.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"

namespace {

class TurnOnTap : public rt::Cloneable<TurnOnTap, rt::Behaviour> {
  public:
    void onPointerUp() override {
        turns = (turns + 1) % 4;
        // The angle follows from the tap count, not from the present rotation, so a tap during the
        // 0.2 s turn still aims at a whole quarter: the third tap at -270, the fourth at 0.
        runtime().tweens().rotate(object(), {0, 0, -90.0f * turns}, 0.2f);
        runtime().audio().playOneShot("Sound/tap");
    }
    int turns = 0;
};

}  // namespace

void registerDemoScene(rt::Runtime& runtime) {
    runtime.registerScene("Demo", [](rt::Runtime& rt) {
        rt::kit::mainCamera(rt, 10);

        rt::Object& box = rt.create("Box");
        box.setLayer(8);
        box.add<rt::Sprite>("Tile/tile_04", rt::Vec2{3.77f, 3.77f}, rt::Color{0.6f, 0.8f, 1, 1});
        box.add<rt::BoxHitArea>(rt::Vec2{3.77f, 3.77f});
        box.add<TurnOnTap>();

        rt::Object& canvas = rt::kit::canvas(rt);
        auto& text =
            *rt::kit::label(rt, "DemoLabel", canvas, "0", 40, {400, 60}, {0.5f, 1}, {0, -80})
                 .get<rt::Label>();
        // The count lives in the callback and starts at 0 with each build of the scene.
        rt::kit::button(rt, "DemoButton", canvas, "UI/button", rt::Color{1, 0.8f, 0.5f, 1},
                        {240, 90}, {0.5f, 0}, {0, 140},
                        [&text, count = 0]() mutable { text.text = std::to_string(++count); });
        ads::buildIconAdvert(rt, canvas, {1, 0}, {-100, 300});
    });
}
