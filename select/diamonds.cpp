// Diamonds: the entry fee of a stage. Held and cap are loaded and shown, spent diamonds fly to
// the pressed button, the clock makes one for every full 300 s below the cap, and the panel's
// numbers follow the true count one step per tick.
#include <algorithm>
#include <memory>
#include <string>

#include "ads/ads_controller.h"
#include "platform/base/clock.h"
#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"
#include "progress/date_stamp.h"
#include "progress/keys.h"
#include "select/crystal_spark.h"
#include "select/currency_rules.h"
#include "select/currency_scene.h"
#include "select/currency_texts.h"
#include "select/select_manager.h"
#include "select/stage_set_maneger.h"

namespace selection {

using currency::buttonOf;
using currency::imageOf;
using currency::labelOf;

void SelectManager::SetRewardButtonLabel() {
    if (rt::Label* l = labelOf(btnText)) l->text = currency::rewardButtonText(runtime().language());
}

// Runs before the display routine starts. The shown counts are set level with the true ones here,
// so crystalStep and diamondStep play no gain effects for what the player already held.
void SelectManager::LoadCurrencies() {
    const rt::Settings& store = runtime().settings();
    const int slots = static_cast<int>(havingCrystal.size());
    currentCrystal = currency::crystalsFromStore(
        store.getInt(progress::kNumOfCrystalKey, progress::kAbsentNumOfCrystal), slots);
    displayCrystal = currentCrystal;
    SetCrystalDisplay();

    currentHavingDiamond = currency::heldDiamondsFromStore(progress::readNumOfHaveDiamond(store));
    currentMaxDiamond = currency::capFromStore(progress::readNumOfMaxDiamond(store));
    displayHavingDiamond = currentHavingDiamond;
    displayMaxDiamond = currentMaxDiamond;
    // The rest height is taken before any jump. CanUseDiamond aims at this height plus
    // noDiamondJump, not at an offset from wherever the label is at that moment.
    if (numOfHavingDiamond) heldLabelRestY = numOfHavingDiamond->localPosition().y;
    SetDiamondDisplay();
}

void SelectManager::LoadDiamondClock() {
    lastDateTime = progress::readDateStamp(runtime().settings(), progress::kLastDateTimeKey,
                                           runtime().clock());
}

// The field and the stored stamp change together, so the time counted after a restart continues
// from the same moment as the running screen.
void SelectManager::ResetDiamondClock() {
    lastDateTime = rt::utcTicksNow(runtime().clock());
    runtime().settings().setString(progress::kLastDateTimeKey,
                                   progress::packUtcDateStamp(lastDateTime));
}

void SelectManager::CurrencyUpdate() {
    // The reward button: off at or above the cap, on again once a video is ready.
    if (rt::Button* b = buttonOf(diaBtn)) {
        ads::AdsController* ads = ads::AdsController::instance();
        // Below the cap with no video ready neither branch applies, and the button keeps the state
        // it had.
        if (currentHavingDiamond >= currentMaxDiamond)
            b->interactable = false;
        else if (ads && ads->isPreparedReward())
            b->interactable = true;
    }

    // While the blocker is up nothing accrues, but no time is lost either: lastDateTime stays as
    // it is, so the elapsed time keeps growing and is used on the first unblocked frame.
    const bool blocked = imageFront && imageFront->activeSelf();
    const int64_t elapsed = rt::utcTicksNow(runtime().clock()) - lastDateTime;
    if (!blocked && currency::wholePeriods(elapsed) > 0) {
        // The blocker goes up before the gems are made and stays until the HideUIblocker that
        // SetTimeSpawnDiamond schedules, so one accrual cannot start on top of another.
        currency::setActive(imageFront, true);
        SetTimeSpawnDiamond();
    }

    closeVideoCover();
}

// At the cap nothing is made but the clock still restarts, so time spent there earns nothing
// later. Below it, 750 s count as 2 periods and the remaining 150 s are dropped by the restart.
void SelectManager::SetTimeSpawnDiamond() {
    const int64_t elapsed = rt::utcTicksNow(runtime().clock()) - lastDateTime;
    const int64_t periods = currency::wholePeriods(elapsed);
    double delay = 0.7;
    if (currentHavingDiamond < currentMaxDiamond) {
        const int n = currency::diamondsDue(periods, currentHavingDiamond, currentMaxDiamond);
        MakeDiamond(n);
        // Long enough for the last gem to land. With n = 10 it pops up by 0.45 + 1 s, waits 0.95 s
        // and flies 0.5 s, landing at 2.9 s; the blocker lifts at 3.7 s.
        delay = 0.7 + 2.5 + 0.05 * n;
    }
    invoke(
        delay, [this] { HideUIblocker(); }, "HideUIblocker");
    // Must follow the reading of the elapsed time above. Without it CurrencyUpdate would find the
    // same periods due again as soon as the blocker is gone.
    ResetDiamondClock();
}

// Only tests the count and answers a refusal with sound and movement; the spending itself is
// LoseDiamond's work.
bool SelectManager::CanUseDiamond() {
    if (currentHavingDiamond > 0) return true;
    rt::Runtime& rt = runtime();
    rt.audio().playOneShot(canNot, 1);
    if (numOfHavingDiamond) {
        if (rt::Label* l = labelOf(numOfHavingDiamond))
            rt.tweens().color(*l, {1, 0, 0, 1}, 0.2f).setLoops(2, rt::LoopType::Yoyo);
        rt.tweens()
            .localMoveY(*numOfHavingDiamond, heldLabelRestY + noDiamondJump, 0.2f)
            .setLoops(2, rt::LoopType::Yoyo);
    }
    // The blocker stays for 0.5 s, just longer than the 0.4 s the red flash and the jump take to
    // go out and back.
    currency::setActive(imageFront, true);
    invoke(
        0.5, [this] { HideUIblocker(); }, "HideUIblocker");

    const rt::Button* reward = buttonOf(diaBtn);
    // The short-circuit makes a refusal count only while the reward button can be pressed. Testing
    // for exactly 3 plays the hint on the third such refusal and not again on the fourth.
    if (reward && reward->interactable && ++numOfPushing == 3)
        rt.tweens().punchScale(*diaBtn, {0.1f, 0.1f, 0}, 5, 2, 0).setLoops(3).setDelay(1);
    return false;
}

// Changes and saves the true count at once; the number on the panel catches up later through
// diamondStep.
void SelectManager::LoseDiamond() {
    currentHavingDiamond = std::max(currentHavingDiamond - 1, 0);
    runtime().settings().setInt(progress::kNumOfHaveDiamondKey, currentHavingDiamond);
}

// The limit here is kMaxHeldDiamonds, not currentMaxDiamond. CurrencyUpdate therefore compares
// with >=, which also covers a held count above the cap.
void SelectManager::GetDiamond() {
    currentHavingDiamond = std::min(currentHavingDiamond + 1, currency::kMaxHeldDiamonds);
    runtime().settings().setInt(progress::kNumOfHaveDiamondKey, currentHavingDiamond);
}

// Purely visual, no count changes here. Stage 17 gives page 1 and button 2 at 15 stages a page; a
// page that has not been generated has no button to aim at, so no gem flies.
void SelectManager::FlyDiamond(int stageNo) {
    if (!flyDiamondEffPrefab || !diamondDisplay || stageNo < 0) return;
    const auto page = static_cast<size_t>(stageNo / kStagesPerPage);
    const StageSetManeger* set =
        page < pageObj.size() && pageObj[page] ? pageObj[page]->get<StageSetManeger>() : nullptr;
    if (!set) return;
    rt::Runtime& rt = runtime();
    rt::Object& gem = rt.instantiate(*flyDiamondEffPrefab, diamondDisplay);
    gem.setAsFirstSibling();
    const rt::Vec3 P = gem.position();
    const rt::Vec3 B = set->GetButtonPos(stageNo % kStagesPerPage);
    const float unit = currency::kWorldUnit;
    // The callback holds a weak reference because the gem may be destroyed before the flight ends.
    auto self = gem.weak();
    // The first waypoint lies 32 units left of the start and 6.4 above it, so the gem swings out
    // before heading for the button.
    rt.tweens()
        .path(gem, {{P.x - 0.5f * unit, P.y + 0.1f * unit, 0}, {B.x, B.y, 0}}, 0.5f, 10)
        .setEase(rt::Ease::InOutCubic)
        .onComplete([this, self] {
            auto hit = self.lock();
            if (!hit) return;
            runtime().audio().playOneShot(glass, 1);
            runtime().audio().playOneShot(shine3, 1);
            if (hitDiamondEffPrefab)
                runtime().instantiate(*hitDiamondEffPrefab, hit->position(), {},
                                      UIRoot ? UIRoot : hit->parent());
            runtime().tweens().scale(*hit, 7, 0.2f);
            if (rt::Image* img = imageOf(hit.get()))
                runtime().tweens().fade(*img, 0, 0.2f).setDelay(0.1f);
            runtime().destroy(*hit, 1);
        });
    // Two legs of 0.25 s fill the 0.5 s flight: the gem is largest halfway and back to its size on
    // arrival. The tilt below keeps the same timing.
    rt.tweens().scale(gem, {1.7f, 1.7f, 0}, 0.25f).setLoops(2, rt::LoopType::Yoyo);
    rt.tweens()
        .rotate(gem, {0, 0, rt.random().range(-40.0f, 40.0f)}, 0.25f)
        .setLoops(2, rt::LoopType::Yoyo);
}

// Nothing is added to the count here. Each gem pops up, FlyDiamond2 sends it to the panel, and
// GetDiamond runs when it lands.
void SelectManager::MakeDiamond(int num) {
    if (!getDiamondPrefab || num <= 0) return;
    rt::Runtime& rt = runtime();
    // Shared ownership keeps the counter alive for callbacks that run long after this call has
    // returned.
    auto popped = std::make_shared<int>(0);  // this batch's pop-ups, in creation order
    for (int i = 0; i < num; ++i) {
        rt::Object& gem = rt.instantiate(*getDiamondPrefab, UIRoot);
        const float x = rt.random().range(-150.0f, 150.0f);
        const float y = rt.random().range(-5.0f, 5.0f);
        gem.setLocalPosition({x, y + popUpY, 0});
        if (rt::Image* img = imageOf(&gem, "Diamond"))
            img->effect.shineSpeed = 1 / rt.random().range(4.0f, 9.0f);
        const float delay = 0.05f * static_cast<float>(i);
        rt.tweens()
            .rotate(gem, {0, 0, rt.random().range(-20.0f, 20.0f)}, 0.25f)
            .setDelay(delay)
            .onComplete([this] { runtime().audio().playOneShot(popup, 1); });
        auto self = gem.weak();
        rt.tweens()
            .scale(gem, 1, 1)
            .setEase(rt::Ease::OutElastic)
            .setDelay(delay)
            .onComplete([this, self, popped] {
                auto obj = self.lock();
                if (!obj) return;
                if (rt::Object* first = obj->child(0)) first->setActive(true);
                FlyDiamond2((*popped)++, *obj);
            });
    }
}

void SelectManager::FlyDiamond2(int i, rt::Object& obj) {
    if (!diamondDisplay) return;
    rt::Runtime& rt = runtime();
    const rt::Vec3 T = diamondDisplay->position();
    const rt::Vec3 P = obj.position();
    const float L = obj.localPosition().x;
    // The bend is at half height and pushed outward by the gem's own side offset: a gem at local x
    // 100 swings 32 units further right, one at -100 as far left.
    const rt::Vec3 w1{L / 200 * currency::kWorldUnit + P.x, P.y + (T.y - P.y) * 0.5f, 0};
    if (crystalSparkPrefab) {
        rt::Object& spark = rt.instantiate(*crystalSparkPrefab, UIRoot ? UIRoot : obj.parent());
        spark.setPosition({P.x, P.y, spark.position().z});
        if (auto* s = spark.get<CrystalSpark>()) s->crystalObj = obj.weak();
    }
    obj.setSiblingIndex(diamondDisplay->siblingIndex());

    // Adds to the stagger of the pop-ups: the first gem waits 0.5 s, the fifth 0.7 s.
    const float d = 0.5f + 0.05f * static_cast<float>(i);
    auto self = obj.weak();
    rt.tweens()
        .path(obj, {w1, {T.x, T.y, 0}}, 0.5f, 10)
        .setEase(rt::Ease::InOutCubic)
        .setDelay(d)
        .onComplete([this, self] {
            // Counted before the gem is looked up, so the gain does not depend on the object still
            // existing.
            GetDiamond();
            auto landed = self.lock();
            if (!landed) return;
            if (rt::Image* outline = imageOf(landed.get(), "Outline"))
                outline->color = {0, 0, 0, 0};
            runtime().tweens().scale(*landed, 3, 0.3f);
            if (rt::Image* img = imageOf(landed.get(), "Diamond"))
                runtime().tweens().fade(*img, 0, 0.3f);
            runtime().destroy(*landed, 1);
        });
    rt.tweens().scale(obj, {1.7f, 1.7f, 0}, 0.25f).setLoops(2, rt::LoopType::Yoyo).setDelay(d);
    rt.tweens().rotate(obj, {0, 0, 0}, 0.5f).setDelay(d);
}

// Never ends by itself. At one step per 0.05 s a gain of five diamonds takes about 0.25 s to count
// up.
rt::Routine SelectManager::UpdateDiamondDisplay() {
    for (;;) {
        co_await rt::seconds(CRYSTAL_GAP_TIME);
        diamondStep();
        crystalStep();
    }
}

void SelectManager::diamondStep() {
    if (displayHavingDiamond == currentHavingDiamond) return;
    if (displayHavingDiamond < currentHavingDiamond) {
        ++displayHavingDiamond;
        ShowDiamondGetEffect();
    } else {
        --displayHavingDiamond;
        ShowDiamondLoseEffect();
    }
    SetDiamondDisplay();
}

void SelectManager::SetDiamondDisplay() {
    if (rt::Label* l = labelOf(numOfHavingDiamond)) l->text = std::to_string(displayHavingDiamond);
    if (rt::Label* l = labelOf(numOfMaxDiamond)) l->text = std::to_string(displayMaxDiamond);
}

namespace {
void effectAtLabel(rt::Runtime& rt, rt::Object* prefab, rt::Object* panel, rt::Object* label,
                   double life) {
    if (!prefab || !panel || !label) return;
    rt::Object& effect = rt.instantiate(*prefab, panel);
    // Local positions and sibling indices mean the same thing only under a common parent;
    // otherwise the effect stays where its prefab puts it.
    if (label->parent() == panel) {
        effect.setLocalPosition(label->localPosition());
        effect.setSiblingIndex(label->siblingIndex());
    }
    rt.destroy(effect, life);
}
}  // namespace

void SelectManager::ShowDiamondGetEffect() {
    runtime().audio().playOneShot(getDiamond, 1);
    // Steps can come every 0.05 s while a pulse lasts 0.6 s, so a new one starts only from the
    // rest scale. Gains during a pulse just let it run on.
    if (numOfHavingDiamond && numOfHavingDiamond->localScale().y == 1)
        runtime()
            .tweens()
            .scale(*numOfHavingDiamond, {1, 1.5f, 0}, 0.3f)
            .setLoops(2, rt::LoopType::Yoyo);
    effectAtLabel(runtime(), diamondGetEffPrefab, diamondDisplay, numOfHavingDiamond, 0.5);
}

void SelectManager::ShowDiamondLoseEffect() {
    if (numOfHavingDiamond) {
        // A pulse still running ends first, or this one would take its half-stretched scale as
        // the rest and leave the number stretched.
        runtime().tweens().kill(*numOfHavingDiamond, true);
        runtime()
            .tweens()
            .scale(*numOfHavingDiamond, {1, 1.5f, 0}, 0.3f)
            .setLoops(2, rt::LoopType::Yoyo);
    }
    effectAtLabel(runtime(), diamondLoseEffPrefab, diamondDisplay, numOfHavingDiamond, 1);
}

void SelectManager::inspectCurrencies(rt::Inspection& out) const {
    const int slots = static_cast<int>(havingCrystal.size());
    out.add("heldDiamonds", static_cast<double>(currentHavingDiamond));
    out.add("maxDiamonds", static_cast<double>(currentMaxDiamond));
    out.add("crystals", static_cast<double>(currentCrystal));
    // Taken from the shown count, so it can lag behind "crystals" while the display is still
    // stepping; the clamp keeps it within the slots that exist.
    out.add("litCrystalSlots", static_cast<double>(std::clamp(displayCrystal, 0, slots)));
    const rt::Button* reward = buttonOf(diaBtn);
    out.add("rewardButton", reward && reward->interactable);
}

}  // namespace selection
