// The replay of the last puzzle result, in its fixed, timed order: melt the cleared stage's
// button, turn a completed page to colour, offer an interstitial, unlock the next page.
#include "ads/ads_controller.h"
#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "progress/stored_bool_array.h"
#include "select/select_manager.h"
#include "select/snap_scroll_rect.h"
#include "select/stage_set_maneger.h"

namespace selection {

void SelectManager::MeltStageButton() {
    rt::Runtime& rt = runtime();
    rt::Settings& settings = rt.settings();
    // A pending stage that is not on the list any more (the list shrank) melts nothing, nor
    // does one on a locked page: no stage there can have been launched from this screen.
    const bool known = lastClear >= 0 && lastClear < numOfStages;
    const int m = known ? lastClear / kStagesPerPage : -1;
    const bool reachable = known && m <= unlockedPage;
    // The stage's page was not built (it lies far from the page remembered): build it now.
    if (reachable && m < pageNum && !pageObj[static_cast<size_t>(m)]) {
        GeneratePageObj(m);
        if (rt::Object* o = pageObj[static_cast<size_t>(m)]) o->setActive(true);
    }
    StageSetManeger* set = reachable ? pageSet(m) : nullptr;

    // 1. The button melts, crystals fly, the flag is saved.
    const bool melts = set && set->IsStageButtonActive(lastClear);
    if (melts) {
        rt.audio().playOneShot(shine, 1);
        lastPage = m;
        scrollToPage(m);
        set->MeltStageButton(lastClear);
        MakeCrystal();
        isClear[static_cast<size_t>(lastClear)] = true;
        progress::storeBoolArray(settings, ISCLEAR, isClear);
    }
    // 2. Nothing is pending any more.
    lastClear = -1;
    settings.setInt(LASTCLEAR, -1);

    // 3. A stale clear (its stage was cleared before) colours and unlocks nothing: the visit
    // goes on as one with nothing pending.
    if (!melts) {
        if (unlockCutShort())
            invoke(
                2, [this] { Unlockpage(); }, "Unlockpage");
        else
            invoke(
                2, [this] { HideUIblocker(); }, "HideUIblocker");
        return;
    }
    // 4. The page's last button leads on to the colour change.
    if (set->GetNumOfButtons() >= 2)
        invoke(
            2, [this] { HideUIblocker(); }, "HideUIblocker");
    else
        invoke(
            2, [this] { TurnToColor(); }, "TurnToColor");
}

void SelectManager::TurnToColor() {
    if (StageSetManeger* set = pageSet(lastPage)) set->TurntoColor();
    ShowAlbumButton();  // the page just coloured is in the album
    invoke(
        4, [this] { ShowInterAD(); }, "ShowInterAD");
}

void SelectManager::ShowInterAD() {
    ads::AdsController* ads = ads::AdsController::instance();
    if (!ads || !ads->Show_Interstitial()) HideInterAD();
}

void SelectManager::HideInterAD() {
    invoke(
        0.5, [this] { Unlockpage(); }, "Unlockpage");
}

void SelectManager::Unlockpage() {
    rt::Runtime& rt = runtime();
    rt::Settings& settings = rt.settings();
    // No page unlocks while a page before it still has stages to clear.
    if (!unlockedPagesComplete()) {
        HideUIblocker();
        return;
    }
    unlockedPage += 1;
    // Every page is unlocked already: the meter shows the mode finished; nothing is saved.
    if (unlockedPage >= pageNum) {
        ShowMeter();
        HideUIblocker();
        return;
    }
    settings.setInt(UNLOCKEDPAGE, unlockedPage);
    settings.setInt(LASTPAGE, unlockedPage);
    scrollToPage(unlockedPage);
    if (!pageSet(unlockedPage)) {
        GeneratePageObj(unlockedPage);
        if (rt::Object* o = pageObj[static_cast<size_t>(unlockedPage)]) o->setActive(true);
    }
    if (StageSetManeger* set = pageSet(unlockedPage)) set->UnlockPage();
    PlayPirorin();
    invoke(
        1, [this] { PlayUnlock(); }, "PlayUnlock");
    invoke(
        2, [this] { ShowMeter(); }, "ShowMeter");
    invoke(
        3, [this] { HideUIblocker(); }, "HideUIblocker");
    if (lastPage == 2 && gameMode == 0)
        invoke(
            2.5, [this] { ShowRequestRating(); }, "ShowRequestRating");
}

void SelectManager::HideUIblocker() {
    if (imageFront) imageFront->setActive(false);
}

void SelectManager::PlayPirorin() {
    runtime().audio().playOneShot(pirorin, 1);
}

void SelectManager::PlayUnlock() {
    runtime().audio().playOneShot(unlock, 1);
}

}  // namespace selection
