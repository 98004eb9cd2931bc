// Best times per stage and mode, and the taps of a turning board against its par.
#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"
#include "progress/album.h"
#include "progress/keys.h"
#include "progress/play_options.h"
#include "puzzle/board.h"
#include "puzzle/game_controller.h"
#include "puzzle/tile.h"

namespace play {

namespace {
bool recordsOn(rt::Runtime& rt) {
    return progress::optionOn(rt.settings(), progress::PlayOption::BestTimes);
}
}  // namespace

void GameController::loadRecords() {
    taps = 0;
    par.reset();
    newBest = false;
    bestTime.reset();
    if (gameMode != progress::kRandomMode && recordsOn(runtime()))
        bestTime =
            progress::bestTime(runtime().settings(), gameMode, stageNo, context.bestTimeFamily);
    // Only a board whose tiles stay in place has a known fewest number of taps.
    if (isMovable || !board_ || !recordsOn(runtime())) return;
    par = puzzle::fewestTaps(*board_);  // the board as shuffled: play has not begun
}

void GameController::recordBestTime() {
    newBest = false;
    // The random mode's boards are drawn afresh: only listed stages of the other modes count.
    if (gameMode == progress::kRandomMode || !recordsOn(runtime())) return;
    rt::Settings& store = runtime().settings();
    bestTime = progress::bestTime(store, gameMode, stageNo, context.bestTimeFamily);
    const int32_t now = second * 100 + msecond;
    if (progress::recordTime(store, gameMode, stageNo, now, context.bestTimeFamily)) {
        newBest = bestTime.has_value();  // a first clear sets the best without beating one
        bestTime = now;
    }
    // The fewest taps of a turning board, beside the game's own best times (a legacy level
    // keeps only its time).
    if (!isMovable && par && context.bestTimeFamily == progress::kBestTimeFamily)
        progress::recordTaps(store, gameMode, stageNo, {taps, *par});
}

void GameController::showRecords() {
    const bool japanese = runtime().language() == rt::Language::Japanese;
    const bool on = recordsOn(runtime()) && gameMode != progress::kRandomMode;
    if (rt::Label* best = labelOf(bestTextObj); best && bestTime)
        best->text = (japanese ? "ベスト " : "Best ") + progress::clockText(*bestTime);
    show(bestTextObj, on && bestTime.has_value());
    show(newBestObj, on && newBest);
    const bool withPar = on && !isMovable && par.has_value();
    if (rt::Label* line = labelOf(tapsTextObj); line && withPar)
        line->text = (japanese ? "タップ " : "Taps ") + std::to_string(taps) +
                     (japanese ? " / パー " : " / par ") + std::to_string(*par);
    show(tapsTextObj, withPar);
}

void GameController::inspect(rt::Inspection& out) const {
    out.add("held", held);
    out.add("taps", static_cast<double>(taps));
    if (par) out.add("par", static_cast<double>(*par));
    if (bestTime) out.add("bestTime", progress::clockText(*bestTime));
    out.add("newBest", newBest);
    out.add("keepsProgress", context.keepsProgress);
    out.add("wayBack", context.wayBack);
}

}  // namespace play
