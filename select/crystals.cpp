// Crystals: a burst pops out of a melted stage button and flies into the row of slots; every
// landing is counted and saved, and a full row becomes a diamond.
#include <memory>

#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"
#include "progress/keys.h"
#include "select/crystal_spark.h"
#include "select/currency_rules.h"
#include "select/currency_scene.h"
#include "select/select_manager.h"
#include "select/stage_set_maneger.h"

namespace selection {

using currency::imageOf;

// Creates the burst on the last page and gives each crystal a delayed pop-up; the end of that
// tween hands the crystal to FlyCrystal(). The count changes only when a flight ends, not here.
void SelectManager::MakeCrystal() {
    if (!getCrystalPrefab || lastPage < 0 || lastPage >= static_cast<int>(pageObj.size())) return;
    rt::Object* page = pageObj[static_cast<size_t>(lastPage)];
    if (!page) return;
    rt::Runtime& rt = runtime();
    // A C++ remainder can be negative, so the page size is added and the remainder taken again: -1
    // becomes kStagesPerPage - 1.
    const int b = ((lastClear % kStagesPerPage) + kStagesPerPage) % kStagesPerPage;
    const int row = b / BUTTON_NUM_X, column = b % BUTTON_NUM_X;
    // Fixed for the whole burst: early landings raise currentCrystal while later crystals are
    // still popping, and reading it then would count those landings twice in the slot choice.
    const int baseCrystal = currentCrystal;
    const StageSetManeger* set = page->get<StageSetManeger>();
    const bool completesPage = set && set->GetNumOfButtons() == 1;
    const int amount = currency::burstSize(rt.random(), b, completesPage);

    // The pop-ups end in creation order, so the counter is each crystal's place in the burst.
    auto popped = std::make_shared<int>(0);
    for (int i = 0; i < amount; ++i) {
        rt::Object& crystal = rt.instantiate(*getCrystalPrefab, page);
        const float u = rt.random().range(-50.0f, 50.0f);
        const float v = rt.random().range(-50.0f, 50.0f);
        // Cells are 200 apart, with column 0 at x -200 and row 0 at y 400; u and v scatter each
        // crystal up to 50 either way.
        crystal.setLocalPosition({static_cast<float>(column * 200 - 200) + u,
                                  static_cast<float>(400 - row * 200) + v, 0});
        crystal.setAsFirstSibling();  // behind the buttons
        if (rt::Image* img = imageOf(&crystal, "Crystal"))
            img->effect.shineSpeed = 1 / rt.random().range(4.0f, 9.0f);
        const float delay = 0.8f + CRYSTAL_GAP_TIME * static_cast<float>(i);
        // The callback holds the crystal weakly, so one destroyed before its pop-up ends is
        // skipped and takes no number from the counter.
        auto self = crystal.weak();
        rt.tweens()
            .scale(crystal, 1, 1)
            .setEase(rt::Ease::OutElastic)
            .setDelay(delay)
            .onComplete([this, self, popped, b, baseCrystal] {
                auto obj = self.lock();
                if (!obj) return;
                if (rt::Object* first = obj->child(0)) first->setActive(true);
                FlyCrystal((*popped)++, *obj, b, baseCrystal);
            });
        rt.tweens().rotate(crystal, {0, 0, rt.random().range(-10.0f, 10.0f)}, 1).setDelay(delay);
    }
}

// Sends crystal i of a burst to its slot by way of a halfway point, and counts it on arrival. If
// the row is empty or the panel is absent it returns at once, and the crystal is neither moved nor
// counted.
void SelectManager::FlyCrystal(int i, rt::Object& obj, int btnNo, int baseCrystal) {
    rt::Runtime& rt = runtime();
    const int slots = static_cast<int>(havingCrystal.size());
    if (slots < 1 || !diamondDisplay) return;
    // With 7 crystals held and 10 slots, crystal 4 aims at (4 + 7) % 10 = slot 1.
    rt::Object* slot =
        havingCrystal[static_cast<size_t>(currency::crystalSlot(i, baseCrystal, slots))];
    const rt::Vec3 T = slot ? slot->position() : diamondDisplay->position();
    const rt::Vec3 P = obj.position();
    // Read before setParent() below, because the offset from the button is measured in the page's
    // coordinates.
    const float L = obj.localPosition().x;
    const float column = static_cast<float>((btnNo % BUTTON_NUM_X) * 200 - 200);
    // The crystal's sideways offset from the button's centre is carried on to the halfway point,
    // one kWorldUnit for each 40 units, so the burst fans out before it gathers at the slots.
    const rt::Vec3 w1{(L - column) / 40 * currency::kWorldUnit + P.x, P.y + (T.y - P.y) * 0.5f, 0};
    const rt::Vec3 w2{T.x, T.y, 0};

    obj.setParent(diamondDisplay, true);
    obj.setSiblingIndex(10);
    if (crystalSparkPrefab) {
        rt::Object* parent = UIRoot ? UIRoot : diamondDisplay;
        rt::Object& spark = rt.instantiate(*crystalSparkPrefab, parent);
        const float z = spark.position().z;
        spark.setPosition({P.x, P.y, z});
        // The sparkle follows the crystal through a weak pointer and leaves by itself after the
        // crystal is destroyed.
        if (auto* s = spark.get<CrystalSpark>()) s->crystalObj = obj.weak();
    }

    // This gap adds to the one already in the pop-up's delay, so when all crystals pop, crystal i
    // lands about 2.4 + 2 i CRYSTAL_GAP_TIME seconds after MakeCrystal().
    const float d = 0.1f + CRYSTAL_GAP_TIME * static_cast<float>(i);
    auto self = obj.weak();
    rt.tweens()
        .path(obj, {w1, w2}, 0.5f, 10)
        .setEase(rt::Ease::InOutCubic)
        .setDelay(d)
        .onComplete([this, self] {
            // Counted before the object is checked, so the gain doesn't depend on the picture
            // still existing.
            GetCrystal();
            auto landed = self.lock();
            if (!landed) return;
            if (rt::Image* outline = imageOf(landed.get(), "Outline"))
                outline->color = {0, 0, 0, 0};
            runtime().tweens().scale(*landed, 2, 0.3f);
            if (rt::Image* img = imageOf(landed.get(), "Crystal"))
                runtime().tweens().fade(*img, 0, 0.3f);
            // One second leaves room for the 0.3 s growth and fade started above.
            runtime().destroy(*landed, 1);
        });
    // Two loops of 0.25 s swell and shrink the crystal over exactly the 0.5 s of the flight.
    rt.tweens().scale(obj, {1.7f, 1.7f, 0}, 0.25f).setLoops(2, rt::LoopType::Yoyo).setDelay(d);
    rt.tweens().rotate(obj, {0, 0, 0}, 0.5f).setDelay(d);
}

// Saved at every landing. displayCrystal is left behind on purpose here; crystalStep() brings it
// up one at a time.
void SelectManager::GetCrystal() {
    ++currentCrystal;
    runtime().settings().setInt(progress::kNumOfCrystalKey, currentCrystal);
}

void SelectManager::SetCrystalDisplay() {
    for (size_t k = 0; k < havingCrystal.size(); ++k) {
        rt::Image* img = imageOf(havingCrystal[k]);
        if (!img) continue;
        // With displayCrystal = 3, slots 0, 1 and 2 are in colour and the rest are grey and
        // slightly faded.
        const bool lit = static_cast<int>(k) < displayCrystal;
        img->effect.greyScale = lit ? 0 : 1;
        img->color.a = lit ? 1 : 0.8f;
    }
}

void SelectManager::ShowCrystalGetEffect() {
    runtime().audio().playOneShot(getCrystal, 0.7f);
}

void SelectManager::ShowCrystalCompEffect() {
    if (!crystalCompEffPrefab || !diamondDisplay) return;
    for (rt::Object* slot : havingCrystal) {
        if (!slot) continue;
        rt::Object& effect = runtime().instantiate(*crystalCompEffPrefab, diamondDisplay);
        effect.setLocalPosition(slot->localPosition());
        effect.setSiblingIndex(10);
        // Equal to the life given to the crystalCompEff template, so each flash is removed as its
        // fade ends.
        runtime().destroy(effect, 0.5);
    }
}

// The crystal step of the display routine: one more slot lit per tick, a full row traded for
// a diamond with the surplus kept.
void SelectManager::crystalStep() {
    if (displayCrystal >= currentCrystal) return;
    ++displayCrystal;
    ShowCrystalGetEffect();
    const int slots = static_cast<int>(havingCrystal.size());
    if (slots > 0 && displayCrystal >= slots) {
        // Both counts drop by a row, so their distance and the landings still to be shown are
        // kept: 12 held and 10 shown become 2 and 0, and the next two ticks light two slots.
        currentCrystal -= slots;
        displayCrystal -= slots;
        runtime().settings().setInt(progress::kNumOfCrystalKey, currentCrystal);
        GetDiamond();
        ShowCrystalCompEffect();
    }
    // Runs after the trade, so a completed row goes dark in the same tick.
    SetCrystalDisplay();
}

}  // namespace selection
