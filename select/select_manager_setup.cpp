// The select screen's set-up: reading the mode's progress, building the pages around the page
// seen last, and keeping only the pages around the current one alive.
#include <algorithm>

#include "platform/base/settings.h"
#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "progress/stored_bool_array.h"
#include "puzzle/stage_string.h"
#include "select/select_manager.h"
#include "select/snap_scroll_rect.h"
#include "select/stage_set_maneger.h"

namespace selection {

namespace {
constexpr double kReplayDelay = 0.7;
constexpr int kWindow = 2;  // pages kept alive on each side of the current one
}  // namespace

void SelectManager::start() {
    rt::Runtime& rt = runtime();
    rt::TweenManager& tw = rt.tweens();
    rt::Settings& settings = rt.settings();

    // 1. The reward button's caption.
    SetRewardButtonLabel();

    // 2. The white cover fades out (then the diamond display runs); the title slides in.
    if (whiteFade) {
        whiteFade->setActive(true);
        if (auto* img = whiteFade->get<rt::Image>())
            tw.fade(*img, 0, 1).setEase(rt::Ease::InCubic).onComplete([this] {
                if (whiteFade) whiteFade->setActive(false);
                startRoutine(UpdateDiamondDisplay());
            });
    }
    if (titleText) tw.localMoveY(*titleText, 440, 1).setEase(rt::Ease::InOutBack);

    // 3. The stage list.
    stageDataText = puzzle::splitStageList(rt.resources().text("StageData").value_or(""));
    numOfStages = static_cast<int>(stageDataText.size());
    pageNum = numOfStages / kStagesPerPage;
    pageObj.assign(static_cast<size_t>(pageNum), nullptr);
    genPageNo.assign(static_cast<size_t>(pageNum), 0);

    // 4. The mode and its keys.
    // A stored value that names no mode reads as the turning mode, as it does in the puzzle.
    gameMode = progress::readGameMode(settings);
    ISCLEAR = progress::isClearKey(gameMode);
    LASTCLEAR = progress::lastClearKey(gameMode);
    LASTPAGE = progress::lastPageKey(gameMode);
    UNLOCKEDPAGE = progress::unlockedPageKey(gameMode);
    if (gameMode == 0) unlockedPageLimit = 20;
    if (gameMode == 1) unlockedPageLimit = 5;

    // 5. The cleared flags: one per stage at least; stored entries past the list are kept so
    // that saving the array back loses none of them.
    isClear = progress::readIsClear(settings, gameMode, numOfStages);
    int highest = 0;
    for (int s = 0; s < numOfStages; ++s)
        if (isClear[static_cast<size_t>(s)]) highest = s;
    clearPageNum = highest / kStagesPerPage;

    // 6. What is pending, where the player was, how far the mode is unlocked. A remembered page
    // outside the list (it shrank) becomes the nearest page there is.
    lastClear = settings.getInt(LASTCLEAR, progress::kAbsentLastClear);
    lastPage = settings.getInt(LASTPAGE, progress::kAbsentLastPage);
    lastPage = std::clamp(lastPage, 0, std::max(pageNum - 1, 0));
    // A damaged negative value would lock even the first page for good.
    unlockedPage = std::max(0, settings.getInt(UNLOCKEDPAGE, progress::kAbsentUnlockedPage));

    // 7. Crystals and diamonds.
    LoadCurrencies();

    // 8. The scroller's pages and the content's size.
    SnapScrollRect* snap = scroller();
    if (snap) snap->hPageNum = pageNum;
    if (contentView)
        if (rt::UiRect* r = contentView->uiRect())
            r->size = {static_cast<float>(pageNum) * kPageWidth, kPageHeight};

    // 9. The moment of the last diamond time check.
    LoadDiamondClock();

    // 10. The generation order: the remembered page, then its neighbours, nearest first.
    for (auto& slot : pageObj) slot = nullptr;
    size_t n = 0;
    if (pageNum > 0) genPageNo[n++] = lastPage;
    for (int d = 1; d < pageNum; ++d) {
        if (lastPage - d >= 0) genPageNo[n++] = lastPage - d;
        if (lastPage + d < pageNum) genPageNo[n++] = lastPage + d;
    }
    genIdx = 0;

    // 11. The first five pages.
    for (int i = 0; i < std::min(5, pageNum); ++i) GeneratePageObj();

    // 12. The scroller starts on the remembered page, so that entering the screen builds no page
    // beyond those five.
    if (scrollView) scrollView->setActive(true);
    if (snap) {
        snap->hIndex = lastPage;
        snap->vIndex = 0;
        snap->forcePositionUpdate = true;
        snap->setNormalizedPosition({snap->hPerPage * static_cast<float>(lastPage), 0});
    }

    // 13. The pages around the remembered one.
    UpdatePageActivity(lastPage);

    // 14. What this visit replays.
    if (lastClear != -1) {
        invoke(
            kReplayDelay, [this] { MeltStageButton(); }, "MeltStageButton");
        ResetDiamondClock();
    } else if (unlockCutShort()) {
        // An unlock cut short is finished now.
        invoke(
            kReplayDelay, [this] { Unlockpage(); }, "Unlockpage");
        ResetDiamondClock();
    } else {
        invoke(
            kReplayDelay, [this] { HideUIblocker(); }, "HideUIblocker");
    }

    // 15. The characters drift across the background for ever.
    if (char1) {
        rt::Object* c = char1;
        auto seq = tw.sequence(c);
        seq.append(tw.localMoveX(*c, -1330, 100).setRelative().setEase(rt::Ease::Linear));
        seq.appendCallback([c] {
            rt::Vec3 p = c->localPosition();
            p.x = 1330;
            c->setLocalPosition(p);
        });
        seq.append(tw.localMoveX(*c, -1330, 100).setRelative().setEase(rt::Ease::Linear));
        seq.setLoops(-1, rt::LoopType::Restart);
    }
    if (char2)
        tw.localMoveX(*char2, -2660, 200)
            .setRelative()
            .setEase(rt::Ease::Linear)
            .setLoops(-1, rt::LoopType::Restart);

    // 16. The page number.
    setPageText(lastPage);
    ShowAlbumButton();
}

void SelectManager::update() {
    CurrencyUpdate();
}

std::string SelectManager::GetStageData(int stage) const {
    if (stage < 0 || stage >= numOfStages) return {};
    return stageDataText[static_cast<size_t>(stage)];
}

bool SelectManager::isClearStage(int stage) const {
    return stage >= 0 && static_cast<size_t>(stage) < isClear.size() &&
           isClear[static_cast<size_t>(stage)];
}

rt::Color SelectManager::GetPageColor(int page) const {
    const int cycle = ((page % 10) + 10) % 10;
    return gradient.evaluate(static_cast<float>(cycle) / 10);
}

int SelectManager::buttonsLeftOn(int page) const {
    int left = 0;
    for (int slot = 0; slot < kStagesPerPage; ++slot) {
        const int s = page * kStagesPerPage + slot;
        if (s < numOfStages && !isClearStage(s)) ++left;
    }
    return left;
}

bool SelectManager::unlockCutShort() const {
    return pageNum > 0 && clearPageNum == unlockedPage && clearPageNum < pageNum &&
           buttonsLeftOn(clearPageNum) == 0;
}

bool SelectManager::unlockedPagesComplete() const {
    for (int q = 0; q <= std::min(unlockedPage, pageNum - 1); ++q)
        if (buttonsLeftOn(q) > 0) return false;
    return true;
}

void SelectManager::placePage(int page) {
    if (!StageSetPrefab || !contentView || page < 0 || page >= pageNum) return;
    rt::Object& copy = runtime().instantiate(*StageSetPrefab, contentView);
    copy.setLocalPosition(
        {static_cast<float>(page) * kPageWidth + kPageWidth / 2, -kPageHeight / 2, 0});
    pageObj[static_cast<size_t>(page)] = &copy;
    if (auto* set = copy.get<StageSetManeger>()) set->InitStageSet(page);
}

void SelectManager::GeneratePageObj() {
    if (genIdx < 0 || genIdx >= static_cast<int>(genPageNo.size())) return;
    const int page = genPageNo[static_cast<size_t>(genIdx)];
    placePage(page);
    if (rt::Object* o = pageObj[static_cast<size_t>(page)]; o && genIdx < 5) o->setActive(true);
    ++genIdx;
}

void SelectManager::GeneratePageObj(int page) {
    placePage(page);
}

void SelectManager::UpdatePageActivity(int p) {
    for (int q = 0; q < pageNum; ++q) {
        rt::Object*& slot = pageObj[static_cast<size_t>(q)];
        if (q < p - kWindow || q > p + kWindow) {
            if (slot) slot->setActive(false);
            continue;
        }
        if (!slot) GeneratePageObj(q);
        if (!slot) continue;
        slot->setActive(true);
        const bool current = q == p;
        if (auto* img = slot->get<rt::Image>()) img->effect.greyStoneOpacity = current ? 1 : 0.1f;
        // Only the current page's buttons take presses; a press on a neighbour peeking in at
        // the edge still drags the pages.
        if (auto* g = slot->get<rt::CanvasGroup>()) {
            g->alpha = current ? 1 : 0.3f;
            g->interactable = current;
        }
    }
    if (scrollView)
        if (auto* back = scrollView->get<rt::Image>()) {
            rt::Color c = GetPageColor(p);
            c.a = 0.3f;
            runtime().tweens().color(*back, c, 0.8f);
        }
    if (prevBtn) prevBtn->setActive(p != 0);
    if (nextBtn) nextBtn->setActive(p + 1 != pageNum && pageNum > 0);
    setPageText(p);
}

void SelectManager::setPageText(int page) {
    if (!pageText) return;
    if (auto* l = pageText->get<rt::Label>()) l->text = std::to_string(page + 1);
}

SnapScrollRect* SelectManager::scroller() const {
    return scrollView ? scrollView->get<SnapScrollRect>() : nullptr;
}

StageSetManeger* SelectManager::pageSet(int page) const {
    if (page < 0 || page >= pageNum) return nullptr;
    rt::Object* o = pageObj[static_cast<size_t>(page)];
    return o ? o->get<StageSetManeger>() : nullptr;
}

void SelectManager::scrollToPage(int page) {
    if (SnapScrollRect* s = scroller()) s->ScrollTo(page, 0);
}

void SelectManager::inspect(rt::Inspection& out) const {
    out.add("gameMode", static_cast<double>(gameMode));
    out.add("pageNum", static_cast<double>(pageNum));
    out.add("lastPage", static_cast<double>(lastPage));
    out.add("unlockedPage", static_cast<double>(unlockedPage));
    out.add("blocked", imageFront && imageFront->activeSelf());
    inspectCurrencies(out);
}

}  // namespace selection
