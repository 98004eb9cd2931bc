#include "app/demo_scene.h"

#include <string>

#include "platform/behaviour.h"
#include "platform/camera.h"
#include "platform/hit_area.h"
#include "platform/runtime.h"
#include "platform/sprite.h"
#include "platform/tween/tween.h"
#include "platform/ui.h"

namespace {

class TurnOnTap : public rt::Cloneable<TurnOnTap, rt::Behaviour> {
  public:
    void onPointerUp() override {
        turns = (turns + 1) % 4;
        runtime().tweens().rotate(object(), {0, 0, -90.0f * turns}, 0.2f);
        runtime().audio().playOneShot("Sound/tap");
    }
    int turns = 0;
};

}  // namespace

void registerDemoScene(rt::Runtime& runtime) {
    runtime.registerScene("Demo", [](rt::Runtime& rt) {
        rt::Object& cam = rt.create("Main Camera");
        cam.setTag("MainCamera");
        cam.setLocalPosition({0, 0, -10});
        cam.add<rt::Camera>();

        rt::Object& box = rt.create("Box");
        box.setLayer(8);
        box.add<rt::Sprite>("Tile/tile_04", rt::Vec2{3.77f, 3.77f}, rt::Color{0.6f, 0.8f, 1, 1});
        box.add<rt::BoxHitArea>(rt::Vec2{3.77f, 3.77f});
        box.add<TurnOnTap>();

        rt::Object& canvas = rt.create("Canvas");
        canvas.add<rt::Canvas>();
        canvas.add<rt::UiRect>(rt::Vec2{rt.screen().width, rt.screen().height});
        rt::Object& label = rt.create("DemoLabel", &canvas);
        label.add<rt::UiRect>(rt::Vec2{400, 60}, rt::Vec2{0.5f, 1});
        label.setLocalPosition({0, -80, 0});
        auto& text = label.add<rt::Label>("0", 40);
        rt::Object& button = rt.create("DemoButton", &canvas);
        button.add<rt::UiRect>(rt::Vec2{240, 90}, rt::Vec2{0.5f, 0});
        button.setLocalPosition({0, 140, 0});
        button.add<rt::Image>("UI/button", rt::Color{1, 0.8f, 0.5f, 1});
        button.add<rt::Button>(
            [&text, count = 0]() mutable { text.text = std::to_string(++count); });
    });
}
