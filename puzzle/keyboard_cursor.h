#pragma once
#include "platform/core/input.h"
#include "platform/scene/behaviour.h"

namespace rt {
class Object;
}

namespace play {

class GameController;

// Play by keyboard: the arrow keys move a cursor over the board's tiles (across gaps), Space or
// Enter turns the tile under it, and in the exchange mode Shift + arrow exchanges that tile with
// its neighbour, through the same moves, sounds and checks as the pointer. The first key shows
// the cursor where it was; a press on the board hides it again. While it shows, the rotate
// buttons turn the tile under it.
class KeyboardCursor : public rt::Cloneable<KeyboardCursor, rt::Behaviour> {
  public:
    void start() override;
    void update() override;
    void inspect(rt::Inspection& out) const override;

    // The tile under the shown cursor, or nullptr.
    rt::Object* tile() const;
    bool shown() const { return shown_; }
    int cell() const { return cell_; }

    GameController* controller = nullptr;
    rt::Object* frame = nullptr;  // the cursor's picture in the world

  private:
    bool playable() const;
    void handle(rt::KeyPress k);
    // The next cell holding a tile from `from` towards `side`, or -1.
    int nextCell(int from, int side) const;
    void exchangeTowards(int side);
    void turnTile();
    void place();

    bool enabled_ = true;
    bool shown_ = false;
    int cell_ = -1;
};

}  // namespace play
