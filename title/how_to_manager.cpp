/*
 * Runs the how-to screen from its opening fade to the move to the select scene. On start a white
 * cover fades away, and the stored game mode decides which panels stay. A press of OK brings the
 * cover back, and the scene change waits for that fade to end. If the scene is not registered, the
 * button and the cover go back to how they looked before the press.
 */
#include "title/how_to_manager.h"

#include <iostream>

#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"

namespace title {

void HowToManager::start() {
    if (whiteFade) {
        whiteFade->setActive(true);
        if (rt::Image* cover = whiteFade->get<rt::Image>())
            runtime().tweens().fade(*cover, 0, 1).setEase(rt::Ease::Linear).onComplete([this] {
                whiteFade->setActive(false);
            });
    }
    gameMode = runtime().settings().getInt(progress::kGameModeKey, progress::kAbsentGameMode);
    if (gameMode == progress::kTurningMode) {
        // With the second panel hidden, the first moves to y 50 and the button rises by 200 into
        // the freed space, for instance from -430 to -230.
        if (howTo2) howTo2->setActive(false);
        if (howTo1) howTo1->setLocalPosition({0, 50, 0});
        if (OKButton) {
            const float y = OKButton->localPosition().y;
            OKButton->setLocalPosition({0, y + 200, 0});
        }
    }
}

void HowToManager::PushOK() {
    PlayPush();
    auto& tw = runtime().tweens();
    if (OKButton) {
        tw.scale(*OKButton, rt::Vec3{1.5f, 1.5f, 1}, 0.5f);
        if (rt::Image* img = OKButton->get<rt::Image>())
            tw.fade(*img, 0, 0.5f).setEase(rt::Ease::Linear);
    }
    if (!whiteFade) {
        LoadSelectScene();
        return;
    }
    whiteFade->setActive(true);
    // The cover takes one second and the button's tweens half of one, so they are over before the
    // load.
    if (rt::Image* cover = whiteFade->get<rt::Image>())
        tw.fade(*cover, 1, 1).setEase(rt::Ease::Linear).onComplete([this] { LoadSelectScene(); });
}

void HowToManager::LoadSelectScene() {
    if (runtime().hasScene("Select")) {
        runtime().loadScene("Select");
        return;
    }
    std::cerr << "how-to: there is no scene \"Select\" to go to; staying\n";
    if (OKButton) {
        OKButton->setLocalScale({1, 1, 1});
        if (rt::Image* img = OKButton->get<rt::Image>()) img->color.a = 1;
    }
    // The cover may be null here, because PushOK calls this method directly when there is none.
    if (rt::Image* cover = whiteFade ? whiteFade->get<rt::Image>() : nullptr)
        runtime().tweens().fade(*cover, 0, 1).setEase(rt::Ease::Linear).onComplete([this] {
            whiteFade->setActive(false);
        });
}

void HowToManager::PlayPush() {
    if (!push.empty()) runtime().audio().playOneShot(push, 1);
}

}  // namespace title
