/*
 * Fills and drives the album screen from the saved progress. start() loads the stage list and the
 * coloured pages, lays out one picture per page and opens the page remembered last; with no page
 * coloured it stops early. From then on the scroller leads: its page reports reach ShowPage, which
 * moves `current`, saves the page and has the miniatures rebuilt. A pressed miniature or the way
 * back ends in leaveFor, which latches `leaving_`, fades to white and then loads the next scene.
 */
#include "album/album_manager.h"

#include <algorithm>
#include <iostream>

#include "platform/base/settings.h"
#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"
#include "progress/keys.h"
#include "progress/play_options.h"
#include "puzzle/stage_string.h"
#include "select/snap_scroll_rect.h"
#include "select/stage_button_manager.h"
#include "select/stage_set_maneger.h"

namespace album {

namespace {

constexpr int kColumns = 5;  // the miniatures under the picture: 5 across, 3 down
constexpr float kCellWidth = 124;
constexpr float kCellHeight = 124;
// The columns buttonTint counts in, not those of the strip here: slot 7 stands in row 1, column 2
// of the miniatures but is tinted as row 2, column 1.
constexpr int kPageColumns = 3;
// The records under the miniatures: a deep ink, as the sea behind the lowest row rises on a tall
// screen and darkens there.
constexpr rt::Color kInk{0.1f, 0.2f, 0.4f, 1};

bool japanese(const rt::Runtime& rt) {
    return rt.language() == rt::Language::Japanese;
}

// Does nothing when the object is null or carries no label, so callers pass scene fields
// unchecked.
void setText(rt::Object* o, const std::string& text) {
    if (rt::Label* l = o ? o->get<rt::Label>() : nullptr) l->text = text;
}

// Every mode other than the turning one is named as the swap mode.
std::string modeName(int mode, bool ja) {
    if (mode == progress::kTurningMode) return ja ? "くるくるモード" : "Turn Mode";
    return ja ? "いれかえモード" : "Swap Mode";
}

}  // namespace

// The order matters: the stage count comes from the list, the coloured pages from that count, and
// the pictures and the scroller's page count from those pages.
void AlbumManager::start() {
    rt::Runtime& rt = runtime();
    rt::Settings& store = rt.settings();
    const bool ja = japanese(rt);
    stageData_ = puzzle::splitStageList(rt.resources().text("StageData").value_or(""));
    stageCount = static_cast<int>(stageData_.size());
    pages = progress::colouredPages(store, stageCount);

    const int remaining = progress::albumPageCount(stageCount) - static_cast<int>(pages.size());
    setText(remainText, ja ? "石のページ　のこり " + std::to_string(remaining)
                           : std::to_string(remaining) + (remaining == 1 ? " page" : " pages") +
                                 " still in stone");
    if (emptyText) emptyText->setActive(pages.empty());

    if (whiteFade) {
        whiteFade->setActive(true);
        if (auto* img = whiteFade->get<rt::Image>())
            rt.tweens().fade(*img, 0, 1).setEase(rt::Ease::InCubic).onComplete([this] {
                if (whiteFade) whiteFade->setActive(false);
            });
    }
    if (imageFront) imageFront->setActive(false);

    if (pages.empty()) {
        for (rt::Object* o : {scrollView, nextBtn, prevBtn, pageText}) {
            if (o) o->setActive(false);
        }
        // `current` stays -1 here, which is what PlayStage and inspect test before they index
        // `pages`.
        return;
    }
    buildPictures();
    const int first = progress::albumIndexToOpen(pages, progress::rememberedAlbumPage(store));
    if (scrollView) {
        auto* snap = scrollView->get<selection::SnapScrollRect>();
        if (snap) {
            snap->hPageNum = static_cast<int>(pages.size());
            snap->onPageChanged = [this](int index) { ShowPage(index); };
        }
        scrollView->setActive(true);  // the page step comes from the page count set above
        if (snap) {
            // Puts the scroller on the remembered page at once, without a scroll: its index and
            // its position are set together so that they agree.
            snap->hIndex = first;
            snap->vIndex = 0;
            snap->forcePositionUpdate = true;
            snap->setNormalizedPosition({snap->hPerPage * static_cast<float>(first), 0});
        }
    }
    // Called directly, so the texts, arrows and miniatures appear whether or not the scroller
    // reports its opening page; a second report of the same page rebuilds nothing.
    ShowPage(first);
}

// The content is as wide as all slots together, and slot i is centred at i * 640 + 320: three
// pages make it 1920 wide, with the last picture at 1600.
void AlbumManager::buildPictures() {
    if (!contentView) return;
    if (rt::UiRect* r = contentView->uiRect())
        r->size = {static_cast<float>(pages.size()) * kPageWidth, pictureSize.y};
    rt::Runtime& rt = runtime();
    for (size_t i = 0; i < pages.size(); ++i) {
        // One page a slot as wide as the screen: only the picture in the middle is in view.
        rt::Object& slot =
            rt::kit::uiObject(rt, "AlbumPage", *contentView, {kPageWidth, pictureSize.y}, {0, 1});
        slot.setLocalPosition(
            {static_cast<float>(i) * kPageWidth + kPageWidth / 2, -pictureSize.y / 2, 0});
        rt::Object& picture = rt::kit::uiObject(rt, "picture", slot, pictureSize);
        picture
            .add<rt::Image>(selection::StageSetManeger::pictureName(pages[i].page, pages[i].mode))
            .raycastTarget = false;
    }
}

// An index out of range is dropped, so `current` is either -1 or a valid index once pages are
// shown. The miniatures are rebuilt only when the index differs from `current`, which its start
// value of -1 ensures for the first page.
void AlbumManager::ShowPage(int index) {
    if (index < 0 || index >= static_cast<int>(pages.size())) return;
    const bool changed = index != current;
    current = index;
    const progress::AlbumPage page = pages[static_cast<size_t>(index)];
    const bool ja = japanese(runtime());
    setText(pageText, ja ? modeName(page.mode, ja) + "　" + std::to_string(page.page + 1) + "ページ"
                         : modeName(page.mode, ja) + " · Page " + std::to_string(page.page + 1));
    if (prevBtn) prevBtn->setActive(index > 0);
    if (nextBtn) nextBtn->setActive(index + 1 < static_cast<int>(pages.size()));
    // start() reads this back to choose the page it opens on.
    progress::rememberAlbumPage(runtime().settings(), page);
    if (changed) buildStages(page);
}

void AlbumManager::buildStages(progress::AlbumPage page) {
    if (!stages || !stageButtonPrefab) return;
    rt::Runtime& rt = runtime();
    // The page's cells go at the end of the frame (the scroller's report may come mid-update);
    // meanwhile they are out of sight and reach.
    for (rt::Object* old : std::vector<rt::Object*>(stages->children())) {
        old->setActive(false);
        rt.destroy(*old);
    }
    const rt::Settings& store = rt.settings();
    const bool ja = japanese(rt);
    const bool records = progress::optionOn(store, progress::PlayOption::BestTimes);
    // Page colours repeat every ten pages: page 13 takes the gradient at 0.3. The added 10 keeps
    // the result within 0 to 9 even for a negative page.
    const int cycle = ((page.page % 10) + 10) % 10;
    const rt::Color k = gradient.evaluate(static_cast<float>(cycle) / 10);
    for (int slot = 0; slot < progress::kStagesPerPage; ++slot) {
        const int stage = page.page * progress::kStagesPerPage + slot;
        // Centres the grid on the strip: slot 0 lands at (-248, 124), slot 7 at (0, 0) and slot 14
        // at (248, -124). The division in y is a whole-number one and gives the row.
        const float x = (static_cast<float>(slot % kColumns) - (kColumns - 1) / 2.0f) * kCellWidth;
        const float y = (1 - static_cast<float>(slot / kColumns)) * kCellHeight;
        rt::Object& cell = rt::kit::uiObject(rt, "Stage" + std::to_string(stage), *stages,
                                             {kCellWidth, kCellHeight}, {0.5f, 0.5f}, {x, y});
        rt::Object& b = rt.instantiate(*stageButtonPrefab, &cell);
        b.setLocalPosition({0, 20, 0});
        b.setLocalScale({miniatureScale, miniatureScale, 1});
        if (auto* m = b.get<selection::StageButtonManager>()) {
            const size_t at = static_cast<size_t>(stage);
            // A page may reach past the end of the list; such a stage gets an empty string instead
            // of an out-of-range read.
            m->InitStageButton(stage, false, at < stageData_.size() ? stageData_[at] : "");
            m->onPressed = [this](int s) { PlayStage(s); };
        }
        // Tinted as on its page: more of the page colour towards the bottom right.
        if (auto* img = b.get<rt::Image>())
            img->color =
                selection::StageSetManeger::buttonTint(k, slot / kPageColumns, slot % kPageColumns);

        // The records follow the player's switch for best times, as the win panel does.
        if (!records) continue;
        const std::optional<int32_t> best = progress::bestTime(store, page.mode, stage);
        rt::Object& time =
            rt::kit::label(rt, "bestTime", cell, best ? progress::clockText(*best) : "---.--", 17,
                           {kCellWidth, 22}, {0.5f, 0.5f}, {0, -29});
        time.get<rt::Label>()->color = kInk;
        time.get<rt::Label>()->bold = true;
        // Taps are recorded against a par for the turning mode only, so a swap page's cell ends
        // with its time.
        if (page.mode != progress::kTurningMode) continue;
        const std::optional<progress::TapRecord> taps = progress::bestTaps(store, page.mode, stage);
        rt::Object& line =
            rt::kit::label(rt, "bestTaps", cell,
                           taps ? (ja ? "タップ " : "Taps ") + std::to_string(taps->taps) + " / " +
                                      std::to_string(taps->par)
                                : std::string(ja ? "タップ -" : "Taps -"),
                           14, {kCellWidth, 20}, {0.5f, 0.5f}, {0, -49});
        line.get<rt::Label>()->color = kInk;
    }
}

void AlbumManager::update() {
    if (runtime().backPressed()) PushBackButton();
}

// Only asks the scroller to move; the page itself changes when the scroller reports back to
// ShowPage. The click sounds even when there is no further page.
void AlbumManager::GoNextPage() {
    runtime().audio().playOneShot(click, 1);
    if (auto* snap = scrollView ? scrollView->get<selection::SnapScrollRect>() : nullptr)
        if (snap->hIndex + 1 < static_cast<int>(pages.size())) snap->ScrollToNext();
}

void AlbumManager::GoPrevPage() {
    runtime().audio().playOneShot(click, 1);
    if (auto* snap = scrollView ? scrollView->get<selection::SnapScrollRect>() : nullptr)
        if (snap->hIndex > 0) snap->ScrollToPrev();
}

// Both values must be stored before leaving: replayContext takes the mode from the remembered page
// and the stage from kReplayStageKey. A second press during the fade is ignored.
void AlbumManager::PlayStage(int stage) {
    if (leaving_ || current < 0) return;
    rt::Settings& store = runtime().settings();
    progress::rememberAlbumPage(store, pages[static_cast<size_t>(current)]);
    store.setInt(progress::kReplayStageKey, stage);
    leaveFor("Replay");
}

// Any stored origin but "Select", or none at all, leads to the title.
void AlbumManager::PushBackButton() {
    if (leaving_) return;
    const std::string from = runtime().settings().getString(progress::kAlbumFromKey, "Title");
    leaveFor(from == "Select" ? "Select" : "Title");
}

// `load` keeps its own copy of the scene name, as it runs when the half-second fade ends, after
// this call has returned. Without a fade object the scene is loaded at once.
void AlbumManager::leaveFor(const std::string& scene) {
    rt::Runtime& rt = runtime();
    leaving_ = true;
    rt.audio().playOneShot(push, 1);
    if (imageFront) imageFront->setActive(true);
    auto load = [&rt, scene] { rt.loadScene(scene); };
    if (!whiteFade) return load();
    whiteFade->setActive(true);
    if (auto* img = whiteFade->get<rt::Image>()) {
        // Left running, it would pull the alpha back towards 0 and hide the object on completion.
        rt.tweens().kill(*whiteFade);  // the fade-in may still run
        rt.tweens().fade(*img, 1, 0.5f).setEase(rt::Ease::Linear).onComplete(load);
    }
}

void AlbumManager::inspect(rt::Inspection& out) const {
    out.add("pages", static_cast<double>(pages.size()));
    out.add("current", static_cast<double>(current));
    if (current >= 0) {
        out.add("mode", static_cast<double>(pages[static_cast<size_t>(current)].mode));
        out.add("page", static_cast<double>(pages[static_cast<size_t>(current)].page));
    }
    out.add("remaining", static_cast<double>(progress::albumPageCount(stageCount) -
                                             static_cast<int>(pages.size())));
}

}  // namespace album
