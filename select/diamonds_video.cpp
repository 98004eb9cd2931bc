// The reward button: a noise cover fades in, the rewarded video plays, the cover fades out and
// five diamonds are made when the video was watched to its end.
#include "ads/ads_controller.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"
#include "select/currency_rules.h"
#include "select/currency_scene.h"
#include "select/select_manager.h"

namespace selection {

using currency::buttonOf;
using currency::imageOf;

void SelectManager::PushDiaButton() {
    runtime().audio().playOneShot(push, 1);
    runtime().audio().playOneShot(noiz, 0.7f);
    if (rt::Button* b = buttonOf(diaBtn)) b->interactable = false;
    currency::setActive(noizObj, true);
    if (rt::Image* cover = imageOf(noizObj))
        runtime().tweens().fade(*cover, 1, 1).onComplete([this] { OpenRewardMovie(); });
    else
        invoke(
            1, [this] { OpenRewardMovie(); }, "OpenRewardMovie");
}

void SelectManager::OpenRewardMovie() {
    ads::AdsController* ads = ads::AdsController::instance();
    if (!ads || !ads->PlayRewardVideo()) isNeedCloseNoiz = true;
}

void SelectManager::CloseRewardMovie() {
    isNeedCloseNoiz = true;
}

void SelectManager::GetReward() {
    isGetReward = true;
}

void SelectManager::closeVideoCover() {
    if (!isNeedCloseNoiz) return;
    isNeedCloseNoiz = false;
    auto closed = [this] {
        currency::setActive(noizObj, false);
        if (isGetReward) {
            isGetReward = false;
            MakeDiamond(currency::kRewardDiamonds);
        }
    };
    if (rt::Image* cover = imageOf(noizObj))
        runtime().tweens().fade(*cover, 0, 0.5f).onComplete(closed);
    else
        invoke(0.5, closed, "CloseNoiz");
}

}  // namespace selection
