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
    goodTiles = 0;
    for (size_t i = 0; i < Tiles.size(); ++i) {
        Tile* t = tileAt(i);
        if (!t) continue;
        t->checkStates();
        if (t->good) ++goodTiles;
    }
    if (goodTiles == static_cast<int>(Tiles.size()) && !complete) LevelComplete();
}

bool GameController::isTileCorrect(int idx) const {
    const Tile* t = idx >= 0 ? tileAt(static_cast<size_t>(idx)) : nullptr;
    return t && t->originalIdx == idx && t->quarterTurns == 0;
}

int GameController::GetNumOfCorrectTiles() const {
    int correct = 0;
    for (size_t i = 0; i < Tiles.size(); ++i)
        if (isTileCorrect(static_cast<int>(i))) ++correct;
    return correct;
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
