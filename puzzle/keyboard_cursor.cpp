/*
 * Moves a cursor over board cells and plays the tile under it through the controller. Each update
 * first lets a pointer press hide the cursor, then handles the keys while play is running, and
 * last shows or hides the rotate buttons to match. The cursor remembers a cell, not a tile;
 * indexAtCell turns that into the index for Tiles and Positions whenever it is needed. After a
 * change of cell or visibility, place must run to bring the frame along.
 */
#include "puzzle/keyboard_cursor.h"

#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/scene/sprite.h"
#include "progress/play_options.h"
#include "puzzle/board.h"
#include "puzzle/game_controller.h"
#include "puzzle/tile.h"

namespace play {

namespace {
int sideOf(rt::Key k) {
    switch (k) {
        case rt::Key::Up:
            return puzzle::kTop;
        case rt::Key::Right:
            return puzzle::kRight;
        case rt::Key::Down:
            return puzzle::kBottom;
        case rt::Key::Left:
            return puzzle::kLeft;
        default:
            return -1;
    }
}
}  // namespace

void KeyboardCursor::start() {
    enabled_ = progress::optionOn(runtime().settings(), progress::PlayOption::KeyboardPlay);
    const puzzle::Board* board = controller ? controller->board() : nullptr;
    // Without a board or cells cell_ stays -1, and update then does nothing.
    if (board && !board->cellPositions().empty()) cell_ = board->cellPositions().front();
    place();
}

bool KeyboardCursor::playable() const {
    const GameController* gc = controller;
    return gc && gc->isCounting && !gc->complete && !gc->pause && !gc->held;
}

// Gives nothing while the cursor is hidden, so the controller's rotate buttons cannot turn a tile
// the player does not see marked.
rt::Object* KeyboardCursor::tile() const {
    if (!shown_ || !controller || cell_ < 0) return nullptr;
    const int idx = controller->indexAtCell(cell_);
    return idx < 0 ? nullptr : controller->Tiles[static_cast<size_t>(idx)];
}

void KeyboardCursor::update() {
    if (!enabled_ || !controller || cell_ < 0) return;
    // Presses on the interface are left out: a press on a rotate button would otherwise hide the
    // cursor whose tile it is meant to turn.
    if (shown_ && runtime().pointer().down && !runtime().pointerOverUi()) {
        shown_ = false;  // the player went back to the pointer
        place();
    }
    if (playable())
        for (const rt::KeyPress k : runtime().keys()) handle(k);
    // The rotate buttons serve the cursor's tile (a tile selected by the flows keeps them).
    if (controller->activeTileID == 0 && controller->RotateUI) {
        const bool wanted = shown_ && playable();
        if (controller->RotateUI->activeSelf() != wanted) controller->RotateUI->setActive(wanted);
    }
}

void KeyboardCursor::handle(rt::KeyPress k) {
    if (!shown_) {
        shown_ = true;  // the first key shows where the cursor is
        place();
        return;
    }
    if (k.key == rt::Key::Space || k.key == rt::Key::Enter) {
        turnTile();
        return;
    }
    const int side = sideOf(k.key);
    if (side < 0) return;
    // Where tiles cannot be exchanged, Shift is ignored and the arrow just moves the cursor.
    if (k.shift && controller->isMovable) {
        exchangeTowards(side);
        return;
    }
    if (const int next = nextCell(cell_, side); next >= 0) cell_ = next;
    place();
}

// Steps over gaps in a straight line: with a tile, a gap and a tile in a row, the first leads to
// the third. At the border it returns -1 and the cursor stays.
int KeyboardCursor::nextCell(int from, int side) const {
    const puzzle::Board* board = controller->board();
    if (!board) return -1;
    for (int at = board->neighbour(from, side); at >= 0; at = board->neighbour(at, side))
        if (board->isCell(at)) return at;
    return -1;
}

void KeyboardCursor::turnTile() {
    const int idx = controller->indexAtCell(cell_);
    if (idx < 0 || controller->isFixed(static_cast<size_t>(idx))) return;
    Tile* t = controller->Tiles[static_cast<size_t>(idx)]->get<Tile>();
    if (!t) return;
    controller->PlayTap();
    controller->countTap();
    t->RotateRight();
    // The check is given the tile's own checkTime, as for the rotate buttons.
    controller->startRoutine(controller->checkTiles(t->checkTime));
}

void KeyboardCursor::exchangeTowards(int side) {
    const puzzle::Board* board = controller->board();
    // Only the cell directly across will do, so unlike the cursor a tile never jumps a gap. While
    // another exchange is running the key is dropped.
    const int across = board ? board->neighbour(cell_, side) : -1;
    if (across < 0 || !board->isCell(across) || controller->replaceing) return;
    // Both indexes are taken before ReplaceTiles, while they still name the tiles to be exchanged.
    const int from = controller->indexAtCell(cell_);
    const int to = controller->indexAtCell(across);
    if (from < 0 || to < 0) return;
    // A tile fixed by a hint stays where it is, as under the pointer.
    if (controller->isFixed(static_cast<size_t>(from)) ||
        controller->isFixed(static_cast<size_t>(to)))
        return;
    rt::Object* moving = controller->Tiles[static_cast<size_t>(from)];
    Tile* t = moving->get<Tile>();
    if (!t) return;
    t->SetNewZ(10, 0);  // over the tile it pushes aside, as when carried
    t->ReplaceTiles(*controller->Tiles[static_cast<size_t>(to)]);
    t->SetNewZ(0, t->replaceTime);
    controller->startRoutine(controller->checkTiles(t->checkTime));
    cell_ = across;  // the cursor goes with the tile
    place();
}

void KeyboardCursor::place() {
    if (!frame) return;
    frame->setActive(shown_);
    if (!shown_ || !controller || cell_ < 0) return;
    const int idx = controller->indexAtCell(cell_);
    if (idx < 0 || static_cast<size_t>(idx) >= controller->Positions.size()) return;
    // The frame takes the fixed place rather than the tile's own position, so it does not trail
    // behind a tile that is still sliding.
    const rt::Vec3 at = controller->Positions[static_cast<size_t>(idx)];
    frame->setPosition({at.x, at.y, -3});
    if (controller->TileContainer) frame->setLocalScale(controller->TileContainer->localScale());
}

void KeyboardCursor::inspect(rt::Inspection& out) const {
    out.add("enabled", enabled_);
    out.add("shown", shown_);
    out.add("cell", static_cast<double>(cell_));
    if (const rt::Object* t = tile()) out.add("tile", t->name());
}

}  // namespace play
