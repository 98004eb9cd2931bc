// Hints: a rewarded video puts one tile back home, upright, and locks it there.
#include "ads/ads_controller.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "puzzle/game_controller.h"
#include "puzzle/tile.h"

namespace play {

namespace {
rt::Button* buttonOf(const rt::Object* o) {
    return o ? o->get<rt::Button>() : nullptr;
}
}  // namespace

void GameController::PushHintButton() {
    if (GetNumOfCorrectTiles() >= static_cast<int>(Tiles.size())) return;
    runtime().audio().playOneShot(push, 1);
    runtime().audio().playOneShot(noiz, 0.7f);
    // hintStep switches it on again once a reward video is prepared.
    if (rt::Button* b = buttonOf(HintButton)) b->interactable = false;
    show(noizObj, true);
    if (rt::Image* overlay = noizObj ? noizObj->get<rt::Image>() : nullptr)
        runtime().tweens().fade(*overlay, 1, 1).onComplete([this] { OpenRewardMovie(); });
    else
        invoke(
            1, [this] { OpenRewardMovie(); }, "OpenRewardMovie");
}

void GameController::OpenRewardMovie() {
    pause = true;
    ads::AdsController* ads = ads::AdsController::instance();
    // With no video to show, the overlay is closed the same way as after one; isGetReward is not
    // set here, so no tile is corrected.
    if (!ads || !ads->PlayRewardVideo()) {
        pause = false;
        isNeedCloseNoiz = true;
    }
}

void GameController::CloseRewardMovie() {
    pause = false;
    isNeedCloseNoiz = true;
}

void GameController::GetReward() {
    // Only a flag: hintStep's closing fade reads it when it ends, so the reward may arrive before
    // or after CloseRewardMovie as long as the fade is still running.
    isGetReward = true;
}

void GameController::hintStep() {
    if (rt::Button* b = buttonOf(HintButton); b && !b->interactable) {
        ads::AdsController* ads = ads::AdsController::instance();
        if (ads && ads->isPreparedReward()) b->interactable = true;
    }
    if (!isNeedCloseNoiz) return;
    // Cleared at once, since hintStep runs every frame and would otherwise start the fade again.
    isNeedCloseNoiz = false;
    auto closed = [this] {
        show(noizObj, false);
        if (isGetReward) {
            isGetReward = false;
            CorrectOneTile();
        }
    };
    if (rt::Image* overlay = noizObj ? noizObj->get<rt::Image>() : nullptr)
        runtime().tweens().fade(*overlay, 0, 0.5f).onComplete(closed);
    else
        invoke(0.5, closed, "CloseNoiz");
}

void GameController::CorrectOneTile() {
    runtime().audio().playOneShot(magic, 0.7f);
    const int n = static_cast<int>(Tiles.size());
    // At least one place must be wrong, or the loop that draws pick would not end.
    if (!board_ || GetNumOfCorrectTiles() >= n) return;
    int pick = runtime().random().range(0, n);
    while (isTileCorrect(pick)) pick = runtime().random().range(0, n);

    // The home of the tile standing there, as the board has it.
    Tile* chosen = tileAt(static_cast<size_t>(pick));
    // pick and idx are places in Tiles, while the board speaks of cells. If the tile at place 2
    // belongs to place 4, idx is 4 and those two are exchanged; if it is at home but turned, idx
    // equals pick.
    const int cell = cellOfHome_[static_cast<size_t>(pick)];
    const puzzle::Tile* onBoard = cell >= 0 ? board_->tileAt(cell) : nullptr;
    const int idx = onBoard ? indexAtCell(onBoard->home) : -1;
    if (!chosen || idx < 0 || idx >= n) return;
    chosen->ReplaceTiles(*Tiles[static_cast<size_t>(idx)]);
    if (Tile* fixed = tileAt(static_cast<size_t>(idx))) {
        fixed->RotateToZero();
        fixed->FlashTile(0.4f);
    }
    startRoutine(checkTiles(0.5f));
    startRoutine(FixTile(idx, 0.5f));
}

rt::Routine GameController::FixTile(int tileIdx, float delay) {
    co_await rt::seconds(delay);
    runtime().audio().playOneShot(tileLock, 1);
    if (!FixTilePrefab || !TilePartsContainer) co_return;
    // Looked up after the wait, so the marker goes to the tile that stands at the place by then.
    const rt::Object* tile = tileIdx >= 0 && static_cast<size_t>(tileIdx) < Tiles.size()
                                 ? Tiles[static_cast<size_t>(tileIdx)]
                                 : nullptr;
    if (!tile) co_return;
    rt::Object& marker = runtime().instantiate(*FixTilePrefab, TilePartsContainer);
    const rt::Vec3 at = tile->position();
    marker.setPosition({at.x, at.y, -2});
    // Scale 1 within the container, so the marker grows and shrinks with the board.
    marker.setLocalScale({1, 1, 1});
}

}  // namespace play
