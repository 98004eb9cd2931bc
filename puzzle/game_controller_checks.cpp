// The board check after every move, correct tiles, and the solved board.
#include <algorithm>

#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "puzzle/game_controller.h"
#include "puzzle/tile.h"

namespace play {

rt::Routine GameController::checkTiles(float delay) {
    if (inDrag || activeTileID != 0) co_return;
    co_await rt::seconds(delay);
    if (inDrag) co_return;  // the next release checks again
    // The tiles show what the board says of them; the board alone decides.
    for (size_t i = 0; i < Tiles.size(); ++i)
        if (Tile* t = tileAt(i)) t->checkStates();
    goodTiles = board_ ? board_->goodCount() : 0;
    const bool solved = board_ ? board_->isSolved() : Tiles.empty();
    if (solved && !complete) LevelComplete();
}

bool GameController::isTileCorrect(int idx) const {
    if (!board_ || idx < 0 || static_cast<size_t>(idx) >= cellOfHome_.size()) return false;
    const int cell = cellOfHome_[static_cast<size_t>(idx)];
    return cell >= 0 && board_->isCorrect(cell);
}

int GameController::GetNumOfCorrectTiles() const {
    return board_ ? board_->correctCount() : 0;
}

void GameController::LevelComplete() {
    setActive(0);
    complete = true;
    isCounting = false;
    if (rt::Label* panelTime = labelOf(timeTextObj2); panelTime && timeText)
        panelTime->text = timeText->text;
    rt::Settings& store = runtime().settings();
    // The legacy menu's highest playable level: a clear of an earlier level (or of the game's
    // own puzzle, at the head of the scene list) never locks levels reached before.
    if (context.reachesLevel)
        store.setInt(progress::kLastLevelKey,
                     std::max(runtime().activeSceneIndex() + 1, progress::readLastLevel(store)));
    // Left for the select screen to melt the stage's button; a play without progress leaves
    // the game's progress as it found it.
    if (context.keepsProgress) store.setInt(LASTCLEAR, stageNo);
    recordBestTime();
    invoke(
        0.5, [this] { CompFlash(); }, "CompFlash");
    invoke(
        1.5, [this] { ShowWInUI(); }, "ShowWInUI");
}

void GameController::CompFlash() {
    runtime().audio().playOneShot(shine, 1);
    for (size_t i = 0; i < Tiles.size(); ++i)
        if (Tile* t = tileAt(i)) t->CompShine();
}

}  // namespace play
