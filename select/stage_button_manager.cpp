#include "select/stage_button_manager.h"

#include <algorithm>
#include <string>

#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "puzzle/board_layout.h"
#include "puzzle/stage_string.h"
#include "select/select_manager.h"

namespace selection {

namespace {
// Image effects take their seed as bits; the effect's random values are in [0, 1).
uint32_t seedBits(float unit) {
    return static_cast<uint32_t>(std::clamp(unit, 0.0f, 1.0f) * 4294967040.0f);
}
}  // namespace

float StageButtonManager::patternScale(int width, int height) {
    return std::min(1 + 0.1f * static_cast<float>(std::max(5 - width, 7 - height)), 1.5f);
}

float StageButtonManager::zoomFactor(int width, int height) {
    return puzzle::boardScale(width, height);
}

void StageButtonManager::awake() {
    stagePattern = object().find("stagePattern");
    if (rt::Button* b = object().get<rt::Button>()) b->onClick = [this] { PushStageButton(); };
}

void StageButtonManager::InitStageButton(int stage, bool locked) {
    selectManager = runtime().find("SelectManager");
    const SelectManager* manager = selectManager ? selectManager->get<SelectManager>() : nullptr;
    InitStageButton(stage, locked, manager ? manager->GetStageData(stage) : std::string());
}

void StageButtonManager::InitStageButton(int stage, bool locked, const std::string& data) {
    stagePattern = object().find("stagePattern");  // a page built inactive has not woken it yet
    stageNumber = object().find("stageNumber");
    panel = {};
    stageNo = stage;
    locked_ = locked;
    // Players count stages from 1, in ASCII digits in every language.
    if (rt::Object* digits = stageNumber ? stageNumber->find("stageNumberText") : nullptr)
        if (auto* text = digits->get<rt::Label>()) text->text = std::to_string(stage + 1);
    // A line that is no stage (a damaged list) shows an empty miniature rather than garbage.
    const puzzle::StageParse parsed = puzzle::parseStageString(data);
    width = parsed ? parsed.shape->width : 0;
    height = parsed ? parsed.shape->height : 0;
    if (!stagePattern) return;
    if (rt::UiRect* r = stagePattern->uiRect()) r->size = {width * kCellSize, height * kCellSize};
    const float s = patternScale(width, height);
    stagePattern->setLocalScale({s, s, 1});
    for (int row = 0; row < height && panelPrefab; ++row)
        for (int column = 0; column < width; ++column) {
            if (!parsed.shape->isCell(column, row)) continue;
            rt::Object& cell = runtime().instantiate(*panelPrefab, stagePattern);
            cell.setLocalPosition({column * kCellSize - width * kCellSize / 2 + kCellSize / 2,
                                   height * kCellSize / 2 - row * kCellSize - kCellSize / 2, 0});
            panel[column][row] = &cell;
        }
    if (locked)
        if (auto* g = stagePattern->get<rt::CanvasGroup>()) g->alpha = 0.1f;
}

void StageButtonManager::PushStageButton() {
    if (onPressed) {
        onPressed(stageNo);
        return;
    }
    SelectManager* manager = selectManager ? selectManager->get<SelectManager>() : nullptr;
    if (!manager) return;
    rt::Runtime& rt = runtime();
    rt::TweenManager& tw = rt.tweens();
    rt::Button* press = object().get<rt::Button>();
    // 1. No diamond: the button rests for half a second; the refusal is the diamonds' to show.
    if (!manager->CanUseDiamond()) {
        if (press) press->interactable = false;
        invoke(
            0.5, [this] { ReactiveButton(); }, "ReactiveButton");
        return;
    }
    rt::Object* page = object().parent();
    rt::Object* content = page ? page->parent() : nullptr;
    // 2. The other pages fade out, then their pictures.
    if (content)
        for (rt::Object* other : content->children()) {
            if (other == page) continue;
            if (auto* g = other->get<rt::CanvasGroup>()) tw.fade(*g, 0, 0.5f);
            if (auto* img = other->get<rt::Image>()) {
                tw.value(
                      img->effect.greyStoneOpacity, 0, 0.5f,
                      [img](float v) { img->effect.greyStoneOpacity = v; }, other)
                    .setDelay(0.5f);
            }
        }
    // 3. The rest of this page (the other buttons, a lock) fades after half a second.
    if (page)
        for (rt::Object* other : page->children()) {
            if (other == &object()) continue;
            if (auto* g = other->get<rt::CanvasGroup>()) tw.fade(*g, 0, 1).setDelay(0.5f);
        }
    // 4. This page above the others, this button above its page.
    if (page) page->setAsLastSibling();
    object().setAsLastSibling();
    // 5. The picture, the scroller's background and the button's own image give way.
    if (page)
        if (auto* img = page->get<rt::Image>())
            tw.value(
                  img->effect.greyStoneOpacity, 0, 0.3f,
                  [img](float v) { img->effect.greyStoneOpacity = v; }, page)
                .setDelay(0.5f);
    if (manager->scrollView)
        if (auto* back = manager->scrollView->get<rt::Image>())
            tw.fade(*back, 0, 0.3f).setDelay(0.5f);
    if (auto* img = object().get<rt::Image>()) tw.fade(*img, 0, 0.3f).setDelay(0.5f);
    // 6. The zoom into the board.
    const float f = zoomFactor(width, height);
    tw.scale(object(), rt::Vec3{10 * f, 10 * f, 1}, 1).setDelay(0.5f);
    tw.move(object(), rt::Vec3{0, 0, 0}, 1).setDelay(0.5f);
    // 7. The miniature fades as the zoom fills the screen; the number goes before the zoom.
    if (stagePattern)
        if (auto* g = stagePattern->get<rt::CanvasGroup>()) tw.fade(*g, 0, 2);
    fadeNumber(0.3f, 0);
    // 8. The select screen spends the diamond and loads the puzzle.
    manager->PushStageButton(stageNo);
}

void StageButtonManager::ReactiveButton() {
    if (rt::Button* b = object().get<rt::Button>()) b->interactable = true;
}

void StageButtonManager::MeltStageButton() {
    rt::Runtime& rt = runtime();
    rt::TweenManager& tw = rt.tweens();
    rt.audio().playOneShot(shine, 1);
    if (shinePrefab) {
        rt::Object* parent = object().parent() ? object().parent()->parent() : nullptr;
        rt::Object& sparkle = rt.instantiate(*shinePrefab, parent);
        sparkle.setPosition(object().position() - rt::Vec3{0, 0.3f, 0});
    }
    if (auto* img = object().get<rt::Image>()) {
        rt::Color white{1, 1, 1, img->color.a};
        tw.color(*img, white, 0.2f).setLoops(2, rt::LoopType::Yoyo);
    }
    for (auto& column : panel)
        for (rt::Object* cell : column) {
            if (!cell) continue;
            auto* img = cell->get<rt::Image>();
            if (!img) continue;
            img->effect.shatter = 0;
            img->effect.seed = seedBits(rt.random().range(0.0f, 0.999999f));
            tw.value(
                  0, 1, 0.8f, [img](float v) { img->effect.shatter = v; }, cell)
                .setDelay(0.5f);
        }
    if (auto* img = object().get<rt::Image>()) {
        img->effect.disintegrate = 0;
        img->effect.seed = seedBits(0.2f + rt.random().range(-0.1f, 0.1f));
        rt::Object* self = &object();
        tw.value(
              0, 1, 1, [img](float v) { img->effect.disintegrate = v; }, self)
            .setDelay(0.5f)
            .onComplete([self] { self->runtime().destroy(*self); });
    }
    fadeNumber(0.5f, 0.5f);
    // Nothing can press a button that is melting.
    if (rt::Button* b = object().get<rt::Button>()) b->interactable = false;
}

void StageButtonManager::fadeNumber(float duration, float delay) {
    if (auto* g = stageNumber ? stageNumber->get<rt::CanvasGroup>() : nullptr)
        runtime().tweens().fade(*g, 0, duration).setDelay(delay);
}

void StageButtonManager::UnlockPage() {
    locked_ = false;
    if (!stagePattern) return;
    if (auto* g = stagePattern->get<rt::CanvasGroup>())
        runtime().tweens().fade(*g, 1, 1).setDelay(1);
}

void StageButtonManager::inspect(rt::Inspection& out) const {
    out.add("stage", static_cast<double>(stageNo));
    out.add("locked", locked_);
}

}  // namespace selection
