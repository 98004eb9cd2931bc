// Leaving the select screen (into a stage, back to the title) and paging with the arrows.
#include <iostream>

#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "select/select_manager.h"
#include "select/snap_scroll_rect.h"

namespace selection {

// Launching runs in two parts: the diamond, sound and covers are handled at once, and
// LoadPuzzleScene follows when the fade ends, about 1.5 seconds after the press (0.5 delay plus 1
// of fade). With no whiteFade the puzzle loads immediately.
void SelectManager::PushStageButton(int stage) {
    rt::Runtime& rt = runtime();
    LoseDiamond();
    FlyDiamond(stage);
    if (nextBtn) nextBtn->setActive(false);
    if (prevBtn) prevBtn->setActive(false);
    rt.audio().playOneShot(push, 1);
    // Nothing else may be pressed while the screen whites out.
    if (imageFront) imageFront->setActive(true);
    if (!whiteFade) return LoadPuzzleScene(stage);
    whiteFade->setActive(true);
    if (auto* img = whiteFade->get<rt::Image>())
        rt.tweens()
            .fade(*img, 1, 1)
            .setDelay(0.5f)
            .setEase(rt::Ease::Linear)
            .onComplete([this, stage] { LoadPuzzleScene(stage); });
}

void SelectManager::LoadPuzzleScene(int stage) {
    rt::Runtime& rt = runtime();
    rt::Settings& settings = rt.settings();
    settings.setInt(progress::kStageNoKey, stage);
    const SnapScrollRect* snap = scroller();
    // hIndex follows the player's scrolling while lastPage does not: entering on page 2 and paging
    // to 4 must store 4, which start() reads back on the next visit.
    settings.setInt(LASTPAGE, snap ? snap->hIndex : lastPage);
    ResetDiamondClock();
    rt.loadScene("Puzzle");
}

void SelectManager::GoNextPage() {
    pageArrow(nextBtn, +1);
}

void SelectManager::GoPrevPage() {
    pageArrow(prevBtn, -1);
}

// Only the sign of step counts. The arrow swells from its resting 0.5 to 0.6 and back, 0.2 seconds
// in all.
void SelectManager::pageArrow(rt::Object* arrow, int step) {
    rt::Runtime& rt = runtime();
    rt.audio().playOneShot(click, 1);
    // A quick second tap would otherwise leave two tweens driving one scale; the reset below keeps
    // the new pulse from starting at a half-grown size.
    btnAnim.kill();
    if (arrow) {
        arrow->setLocalScale({0.5f, 0.5f, 1});
        btnAnim = rt.tweens()
                      .scale(*arrow, rt::Vec3{0.6f, 0.6f, 1}, 0.1f)
                      .setLoops(2, rt::LoopType::Yoyo)
                      .onComplete([arrow] {
                          arrow->setLocalScale({0.5f, 0.5f, 1});
                      });
    }
    // This only requests the turn: the scroller's own update glides there and reports the page on
    // the way.
    if (SnapScrollRect* snap = scroller()) {
        if (step > 0)
            snap->ScrollToNext();
        else
            snap->ScrollToPrev();
    }
}

void SelectManager::PushTitleButton() {
    rt::Runtime& rt = runtime();
    rt.audio().playOneShot(push, 1);
    ResetDiamondClock();
    if (imageFront) imageFront->setActive(true);
    if (!whiteFade) return LoadTitleScene();
    whiteFade->setActive(true);
    if (auto* img = whiteFade->get<rt::Image>())
        rt.tweens().fade(*img, 1, 1).setEase(rt::Ease::Linear).onComplete([this] {
            LoadTitleScene();
        });
}

void SelectManager::LoadTitleScene() {
    rt::Runtime& rt = runtime();
    if (rt.hasScene("Title")) {
        rt.loadScene("Title");
        return;
    }
    // Until the title screen exists, the screen stays where it is, uncovered.
    std::clog << "select: no \"Title\" scene to go back to\n";
    if (whiteFade)
        if (auto* img = whiteFade->get<rt::Image>()) {
            // Back to transparent, so that the next press fades from 0 to 1 again.
            img->color.a = 0;
            whiteFade->setActive(false);
        }
    // Outside the whiteFade check because PushTitleButton raises imageFront even without a fade.
    HideUIblocker();
}

}  // namespace selection
