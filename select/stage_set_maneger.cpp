/*
 * Builds a page's stage buttons, picture and lock from the select manager's state, then plays the
 * later changes: melting a button, turning stone to colour, unlocking. InitStageSet comes first,
 * since the other calls work on the slots it fills. Slots hold weak references read through
 * buttonIn, so a button that melts and destroys itself empties its slot without reporting back
 * here.
 */
#include "select/stage_set_maneger.h"

#include <cstdio>

#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "select/select_manager.h"
#include "select/stage_button_manager.h"

namespace selection {

// Steps of 200 units around the page's centre: columns 0 to 2 give x = -200, 0, 200, rows 0 to 4
// give y = 400 down to -400.
rt::Vec3 StageSetManeger::buttonPosition(int row, int column) {
    return {static_cast<float>(column * 200 - 200), static_cast<float>(400 - row * 200), 0};
}

// The share grows by a tenth per row and per column: a red of 0.5 becomes 0.9 at row 0, column 0
// (share 0.2) and 0.6 at row 4, column 2 (share 0.8).
rt::Color StageSetManeger::buttonTint(rt::Color k, int row, int column) {
    const float share = static_cast<float>(2 + row + column) / 10;
    return {1 - (1 - k.r) * share, 1 - (1 - k.g) * share, 1 - (1 - k.b) * share, 1};
}

std::string StageSetManeger::pictureName(int page, int gameMode) {
    char number[16];
    std::snprintf(number, sizeof number, "%03d", gameMode == 0 ? page + 1 : page + 71);
    return std::string("WallPaper/wallPaper") + number;
}

void StageSetManeger::InitStageSet(int page) {
    rt::Runtime& rt = runtime();
    selectManager = rt.find("SelectManager");
    pageNo = page;
    stageButton = {};
    const SelectManager* manager = selectManager ? selectManager->get<SelectManager>() : nullptr;
    const rt::Color k = manager ? manager->GetPageColor(page) : rt::Color{};
    const bool locked = manager && manager->unlockedPage < page;
    for (int r = 0; r < SelectManager::BUTTON_NUM_Y; ++r)
        for (int c = 0; c < SelectManager::BUTTON_NUM_X; ++c) {
            // Slots run row by row: with 3 columns and 15 stages a page, row 2, column 1 is slot
            // 7, and on page 2 that is stage 37.
            const int slot = r * SelectManager::BUTTON_NUM_X + c;
            const int s = page * SelectManager::kStagesPerPage + slot;
            if (!stageButtonPrefab || (manager && manager->isClearStage(s))) continue;
            rt::Object& b = rt.instantiate(*stageButtonPrefab, &object());
            b.setLocalPosition(buttonPosition(r, c));
            // Scripts find a stage's button by its name.
            b.setName("Stage" + std::to_string(s));
            if (auto* m = b.get<StageButtonManager>()) m->InitStageButton(s, locked);
            if (auto* img = b.get<rt::Image>()) img->color = buttonTint(k, r, c);
            stageButton[slot] = b.weak();
        }
    auto* picture = object().get<rt::Image>();
    // With no button made, the page shows in colour at once, without TurntoColor's four-second
    // tween.
    if (picture && GetNumOfButtons() == 0) picture->effect.greyStone = 0;
    // UnlockPage and inspect find this instance by the name "Lock(Clone)".
    if (locked && lockPrefab) rt.instantiate(*lockPrefab, &object());
    gameMode = progress::readGameMode(rt.settings());
    if (picture) picture->picture = pictureName(page, gameMode);
}

// The destroyed() check matters while something else still holds the object. The pointer returned
// owns nothing, so do not store it.
rt::Object* StageSetManeger::buttonIn(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(stageButton.size())) return nullptr;
    auto b = stageButton[slot].lock();
    return b && !b->destroyed() ? b.get() : nullptr;
}

// A melting button still counts until its own tween destroys it, 1.5 seconds after the melt began.
int StageSetManeger::GetNumOfButtons() const {
    int n = 0;
    for (int slot = 0; slot < static_cast<int>(stageButton.size()); ++slot)
        if (buttonIn(slot)) ++n;
    return n;
}

// Only the slot is compared, not the page: stages 5 and 20 share slot 5, so ask the page that
// holds the stage. The sign test keeps -15 from passing as slot 0.
bool StageSetManeger::IsStageButtonActive(int stage) const {
    return stage >= 0 && buttonIn(stage % SelectManager::kStagesPerPage) != nullptr;
}

void StageSetManeger::MeltStageButton(int stage) {
    if (stage < 0) return;
    if (rt::Object* b = buttonIn(stage % SelectManager::kStagesPerPage))
        if (auto* m = b->get<StageButtonManager>()) m->MeltStageButton();
}

rt::Vec3 StageSetManeger::GetButtonPos(int slot) const {
    const rt::Object* b = buttonIn(slot);
    return b ? b->position() : object().position();
}

void StageSetManeger::TurntoColor() {
    rt::Runtime& rt = runtime();
    rt::TweenManager& tw = rt.tweens();
    rt.audio().playOneShot(shine, 1);
    if (flashPrefab) {
        rt::Object& flash = rt.instantiate(*flashPrefab, object().parent());
        flash.setPosition(object().position());
        if (auto* img = flash.get<rt::Image>()) {
            // The flash rises in 0.2 s, waits 0.2 s and fades over 1 s, while the stone takes 4 s
            // to clear.
            auto seq = tw.sequence(&flash);
            seq.append(tw.fade(*img, 0.9f, 0.2f));
            seq.append(tw.fade(*img, 0, 1).setDelay(0.2f).setEase(rt::Ease::Linear));
        }
    }
    if (shinePrefab) {
        rt::Object& sparkle = rt.instantiate(*shinePrefab, object().parent());
        sparkle.setPosition(object().position());
    }
    if (auto* picture = object().get<rt::Image>())
        tw.value(
              picture->effect.greyStone, 0, 4,
              [picture](float v) { picture->effect.greyStone = v; }, &object())
            .setEase(rt::Ease::InOutQuad);
}

void StageSetManeger::UnlockPage() {
    rt::Runtime& rt = runtime();
    rt::TweenManager& tw = rt.tweens();
    rt::Object* lock = object().find("Lock(Clone)");
    rt::Object* lockImage = lock ? lock->find("Image") : nullptr;
    if (unlockEffectPrefab) {
        rt::Object& effect = rt.instantiate(*unlockEffectPrefab, object().parent());
        effect.setPosition(object().position());
    }
    if (lock) {
        // Either way the lock is gone after 2 s: a 1 s wait and a 1 s fade, or the plain delayed
        // destroy.
        if (auto* g = lock->get<rt::CanvasGroup>())
            tw.fade(*g, 0, 1).setDelay(1).onComplete([lock] { lock->runtime().destroy(*lock); });
        else
            rt.destroy(*lock, 2);
    }
    // The icon swells from 1.2 s to 1.7 s, inside the lock's fade, so it ends before the lock is
    // destroyed.
    if (lockImage) tw.scale(*lockImage, 4, 0.5f).setDelay(1.2f).setEase(rt::Ease::InBack);
    for (int slot = 0; slot < static_cast<int>(stageButton.size()); ++slot)
        if (rt::Object* b = buttonIn(slot))
            if (auto* m = b->get<StageButtonManager>()) m->UnlockPage();
}

void StageSetManeger::inspect(rt::Inspection& out) const {
    out.add("page", static_cast<double>(pageNo));
    out.add("buttons", static_cast<double>(GetNumOfButtons()));
    if (const auto* picture = object().get<rt::Image>()) {
        out.add("stone", static_cast<double>(picture->effect.greyStone));
        out.add("picture", picture->picture);
    }
    out.add("locked", object().find("Lock(Clone)") != nullptr);
}

}  // namespace selection
