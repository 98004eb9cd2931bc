// The first frame and the start of play: taking stock of the board, the shuffle, StartGame.
#include <charconv>
#include <string>
#include <utility>

#include "platform/core/raycast.h"
#include "platform/core/runtime.h"
#include "platform/scene/hit_area.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "puzzle/game_controller.h"
#include "puzzle/tile.h"

namespace play {

namespace {
constexpr int kMaxShuffles = 10;
constexpr int kMaxTurnAwayPasses = 10;
}  // namespace

void GameController::start() {
    auto fadedIn = [this] {
        show(whiteFade, false);
        if (onFadeInComplete) onFadeInComplete(*this);
    };
    // One second of delay and two of fading match the three seconds waited when there is no cover.
    if (rt::Image* cover = whiteFade ? whiteFade->get<rt::Image>() : nullptr)
        runtime()
            .tweens()
            .fade(*cover, 0, 2)
            .setDelay(1)
            .setEase(rt::Ease::Linear)
            .onComplete(fadedIn);
    else
        invoke(3, fadedIn, "FadeIn");

    data = this;
    Tiles = runtime().findAllWithTag("tile");
    Positions.clear();
    for (const rt::Object* t : Tiles) Positions.push_back(t->position());
    Halves = rt::activeHitAreas(runtime(), rt::layerBit(9));

    // Home index i is where Tiles[i] stands now; a tile's name is its 1-based index among the
    // cells in reading order.
    cellOfHome_.assign(Tiles.size(), -1);
    homeOfCell_.assign(board_ ? static_cast<size_t>(board_->positions()) : 0, -1);
    const std::vector<int> cells = board_ ? board_->cellPositions() : std::vector<int>{};
    for (size_t i = 0; i < Tiles.size(); ++i) {
        const std::string& name = Tiles[i]->name();
        size_t number = 0;
        std::from_chars(name.data(), name.data() + name.size(), number);
        // from_chars leaves number at 0 when the name is not a number, so such tiles are skipped.
        // With a hole at cell 1, the cells run 0, 2, 3 and the tile named 2 gets cell 2.
        if (number < 1 || number > cells.size()) continue;
        const int cell = cells[number - 1];
        cellOfHome_[i] = cell;
        homeOfCell_[static_cast<size_t>(cell)] = static_cast<int>(i);
    }

    // This and tileOfHome_ must be filled before the shuffle, while each tile still stands at its
    // home.
    StoreOriginalIdx();
    tileOfHome_.assign(homeOfCell_.size(), nullptr);
    for (size_t i = 0; i < Tiles.size(); ++i)
        if (cellOfHome_[i] >= 0) tileOfHome_[static_cast<size_t>(cellOfHome_[i])] = tileAt(i);
    // Ends at the first shuffle that is not solved; after ten the last one is kept.
    for (int i = 0; i < kMaxShuffles; ++i) {
        Shuffle();
        if (isShuffleComplete()) break;
    }
}

Tile* GameController::tileAt(size_t idx) const {
    if (idx >= Tiles.size() || !Tiles[idx]) return nullptr;
    if (tileCache_.size() != Tiles.size()) tileCache_.assign(Tiles.size(), {nullptr, nullptr});
    auto& [object, tile] = tileCache_[idx];
    // Shuffling and exchanging move objects between entries, so the cached component is valid only
    // for the object it was fetched from.
    if (object != Tiles[idx]) {
        object = Tiles[idx];
        tile = Tiles[idx]->get<Tile>();
    }
    return tile;
}

Tile* GameController::tileFromHome(int home) const {
    if (home < 0 || static_cast<size_t>(home) >= tileOfHome_.size()) return nullptr;
    return tileOfHome_[static_cast<size_t>(home)];
}

void GameController::StoreOriginalIdx() {
    for (size_t i = 0; i < Tiles.size(); ++i)
        if (Tile* t = tileAt(i)) t->originalIdx = static_cast<int>(i);
}

void GameController::Shuffle() {
    const int n = static_cast<int>(Tiles.size());
    rt::Random& rng = runtime().random();
    // Each entry is exchanged with one at or after it: of five tiles, entry 3 draws 3 or 4.
    // Turning boards skip this and are mixed by the turns alone.
    if (isMovable)
        for (int i = 0; i < n; ++i)
            exchangeEntries(static_cast<size_t>(i), static_cast<size_t>(rng.range(i, n)));
    for (size_t i = 0; i < Tiles.size(); ++i) {
        Tiles[i]->setPosition(Positions[i]);
        if (Tile* t = tileAt(i)) t->turnAtOnce(rng.range(0, 4));
    }
    // A second pass, so that every tile has its new place before updateCurrentPos runs on any of
    // them.
    for (size_t i = 0; i < Tiles.size(); ++i)
        if (Tile* t = tileAt(i)) t->updateCurrentPos();
}

// Besides judging, this turns good tiles on by one step, counting again after each pass until none
// is left or ten passes are done. Only a board that is good throughout is refused.
bool GameController::isShuffleComplete() {
    // Judged on the board alone: the tiles show their state on their own first frame.
    if (!board_) return !Tiles.empty();
    for (int pass = 0; pass < kMaxTurnAwayPasses; ++pass) {
        for (size_t i = 0; i < Tiles.size(); ++i) {
            const int cell = i < cellOfHome_.size() ? cellOfHome_[i] : -1;
            Tile* t = tileAt(i);
            if (t && cell >= 0 && board_->isGood(cell)) t->turnAtOnce(1);
        }
        goodTiles = board_->goodCount();
        if (goodTiles == 0) break;
    }
    return goodTiles != static_cast<int>(board_->cellPositions().size());
}

void GameController::StartGame() {
    pause = false;
    isCounting = true;
    for (const rt::Object* t : Tiles)
        if (rt::BoxHitArea* area = t->get<rt::BoxHitArea>()) area->enabled = true;
    startRoutine(SaveScreenshot());
    // Also sets taps back to 0, so it must not be called again during play.
    loadRecords();
}

}  // namespace play
