// The controller's side of tile handling: the tile list, the selection, sounds, and which
// half faces which on the board as it stands.
#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/scene/sprite.h"
#include "puzzle/game_controller.h"
#include "puzzle/half.h"
#include "puzzle/keyboard_cursor.h"
#include "puzzle/tile.h"

namespace play {

// The scan runs to the end of the list, so one object passed twice gives equal indexes and
// exchangeEntries then does nothing. If either object is not in Tiles, nothing moves.
void GameController::ExchangeTiles(rt::Object& obj1, rt::Object& obj2) {
    int first = -1;
    int second = -1;
    for (size_t i = 0; i < Tiles.size(); ++i) {
        if (Tiles[i] == &obj1) first = static_cast<int>(i);
        if (Tiles[i] == &obj2) second = static_cast<int>(i);
    }
    if (first < 0 || second < 0) return;
    exchangeEntries(static_cast<size_t>(first), static_cast<size_t>(second));
}

// An index is a place, and cellOfHome_ gives the board cell of that place. The same two places are
// exchanged in the list and on the board; swapping Tiles alone would leave cellOf, facingHalf and
// halfState answering for the old layout.
void GameController::exchangeEntries(size_t i, size_t j) {
    if (i == j || i >= Tiles.size() || j >= Tiles.size()) return;
    std::swap(Tiles[i], Tiles[j]);
    if (board_ && i < cellOfHome_.size() && j < cellOfHome_.size())
        board_->exchange(cellOfHome_[i], cellOfHome_[j]);
}

// Goes from the tile's original index to its home cell, then asks the board where the tile with
// that home lies now. The result is the present cell, or -1 without a board or a home cell.
int GameController::cellOf(const Tile& tile) const {
    const size_t idx = static_cast<size_t>(tile.originalIdx);
    if (!board_ || tile.originalIdx < 0 || idx >= cellOfHome_.size() || cellOfHome_[idx] < 0)
        return -1;
    return board_->cellOf(cellOfHome_[idx]);
}

// A tile on no cell also gives 0, so callers that must tell the two apart need cellOf.
int GameController::quarterTurnsOf(const Tile& tile) const {
    const int cell = cellOf(tile);
    return cell < 0 ? 0 : board_->tileAt(cell)->q;
}

void GameController::turnOnBoard(const Tile& tile, int quarterTurns) {
    if (const int cell = cellOf(tile); cell >= 0) board_->turn(cell, quarterTurns);
}

void GameController::turnUprightOnBoard(const Tile& tile) {
    if (const int cell = cellOf(tile); cell >= 0) board_->turnUpright(cell);
}

// A null position addresses the shadows of all places at once.
void GameController::showCellShadow(const rt::Vec3* at, bool shown) {
    if (!TilePartsContainer) return;
    for (rt::Object* part : TilePartsContainer->children()) {
        if (part->name() != "tileShadow(Clone)") continue;
        if (at) {
            // Only x and y count, and 1e-4 is a squared distance: a shadow 0.005 off gives
            // 0.000025 and matches, one 0.02 off gives 0.0004 and is skipped.
            const rt::Vec3 d = part->position() - *at;
            if (d.x * d.x + d.y * d.y > 1e-4f) continue;
        }
        if (rt::Object* picture = part->child(0))
            if (rt::Sprite* s = picture->get<rt::Sprite>()) s->visible = shown;
    }
}

void GameController::setActive(uint64_t tileID) {
    for (size_t i = 0; i < Tiles.size(); ++i) {
        Tile* t = tileAt(i);
        if (!t) continue;
        t->focused = Tiles[i]->id() == tileID;
        if (t->focused) activeTile = Tiles[i];
    }
    // A separate pass, so that each switchActive runs with the focus flags of all tiles already
    // updated.
    for (size_t i = 0; i < Tiles.size(); ++i)
        if (Tile* t = tileAt(i)) t->switchActive();
    // An id of 0 means no selection: the tile is forgotten and the rotate buttons are hidden.
    if (tileID != 0) {
        show(RotateUI, true);
    } else {
        activeTile = nullptr;
        show(RotateUI, false);
    }
    activeTileID = tileID;
}

void GameController::RotateRight() {
    turnByButton(true);
}

void GameController::RotateLeft() {
    turnByButton(false);
}

// A selected tile is only turned and counted here, while the cursor's tile also starts checkTiles,
// since no tap flow follows it.
void GameController::turnByButton(bool right) {
    if (complete) return;
    if (activeTile) {
        Tile* t = activeTile->get<Tile>();
        if (t && right) t->RotateRight();
        if (t && !right) t->RotateLeft();
        PlayRotate();
        countTap();
        return;
    }
    // No tile selected: the keyboard cursor's tile, checked as after a tap.
    rt::Object* under = keyboard ? keyboard->tile() : nullptr;
    Tile* t = under ? under->get<Tile>() : nullptr;
    // A tile missing from the list gives -1, which the cast makes a huge index; isFixed answers
    // false for it because it lies beyond Positions.
    if (!t || held || pause || !isCounting || isFixed(static_cast<size_t>(indexOfTile(*t)))) return;
    if (right)
        t->RotateRight();
    else
        t->RotateLeft();
    PlayRotate();
    countTap();
    startRoutine(checkTiles(t->checkTime));
}

// The inverse of cellOfHome_. The result indexes both Tiles and Positions, and a negative one
// means there is no tile to use.
int GameController::indexAtCell(int cell) const {
    if (cell < 0 || static_cast<size_t>(cell) >= homeOfCell_.size()) return -1;
    return homeOfCell_[static_cast<size_t>(cell)];
}

// The marker is found by its place, not by its tile, so the answer holds for whichever tile stands
// at idx. The tolerance is the 0.01 units used for shadows.
bool GameController::isFixed(size_t idx) const {
    if (!TilePartsContainer || idx >= Positions.size()) return false;
    for (const rt::Object* part : TilePartsContainer->children()) {
        if (part->name() != "fixSpark(Clone)") continue;
        const rt::Vec3 d = part->position() - Positions[idx];
        if (d.x * d.x + d.y * d.y < 1e-4f) return true;
    }
    return false;
}

void GameController::countTap() {
    ++taps;
}

void GameController::PlayTap() {
    runtime().audio().playOneShot(tap, 1);
}
void GameController::PlayMove() {
    runtime().audio().playOneShot(move, 1);
}
void GameController::PlayRotate() {
    runtime().audio().playOneShot(rotate, 1);
}
void GameController::PlayGood() {
    runtime().audio().playOneShot(good, 0.8f);
}
void GameController::PlayMuch() {
    runtime().audio().playOneShot(much, 0.2f);
}
void GameController::PlayShine() {
    runtime().audio().playOneShot(shine, 1);
}
void GameController::PlayWin() {
    runtime().audio().playOneShot(win, 1);
}

int GameController::indexOfTile(const Tile& tile) const {
    for (size_t i = 0; i < Tiles.size(); ++i)
        if (Tiles[i] == &tile.object()) return static_cast<int>(i);
    return -1;
}

// Turns the half's slot into a board side using the tile's quarter turns, steps to the cell
// across, then turns the opposite side back into a slot using the other tile's own turns. Nothing
// is measured on screen, so tiles still sliding or turning do not affect the result.
Half* GameController::facingHalf(const Half& half) const {
    const Tile* tile = half.tile();
    const int cell = tile ? cellOf(*tile) : -1;
    if (cell < 0) return nullptr;
    const int side = puzzle::sideOfSlot(half.slotIndex(), board_->tileAt(cell)->q);
    const int across = board_->neighbour(cell, side);
    const puzzle::Tile* other = across < 0 ? nullptr : board_->tileAt(across);
    if (!other) return nullptr;  // the border or a gap
    const Tile* shown = tileFromHome(other->home);
    return shown ? shown->half(puzzle::slotOnSide(puzzle::oppositeSide(side), other->q)) : nullptr;
}

// The board answers by side, while a half keeps its slot when its tile turns, hence the conversion
// first.
GameController::HalfState GameController::halfState(const Half& half) const {
    const Tile* tile = half.tile();
    const int cell = tile ? cellOf(*tile) : -1;
    if (cell < 0) return {};
    const int side = puzzle::sideOfSlot(half.slotIndex(), board_->tileAt(cell)->q);
    return {board_->isMatched(cell, side), board_->isFree(cell, side)};
}

// Must run before the turn or exchange reaches the board: facingHalf reads the present layout, and
// afterwards it would find the new partners and leave the old ones still marked as matched.
void GameController::endContacts(const Tile& tile) {
    for (int s = 0; s < 4; ++s) {
        Half* h = tile.half(s);
        if (!h) continue;
        Half* facing = facingHalf(*h);
        h->contactEnded();
        if (facing) facing->contactEnded();
    }
}

}  // namespace play
