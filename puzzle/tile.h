#pragma once
#include <array>

#include "platform/base/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/routine.h"

namespace rt {
class Object;
class Sprite;
}  // namespace rt

namespace play {

class GameController;
class Half;
class Transformer;

// A tile of the board: turns a quarter turn clockwise on a tap, and in exchange play is dragged
// onto another tile to exchange the two. Every turn goes to the controller's board first; the
// tile then shows it, turning and sliding there, and shows whether the board finds its four
// halves all matched or free (a good tile).
class Tile : public rt::Cloneable<Tile, rt::Behaviour> {
  public:
    void awake() override;
    void start() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

    void RotateRight();
    void RotateLeft();
    void RotateToZero();
    // Turns clockwise by `turns` quarter turns at once (the shuffle).
    void turnAtOnce(int turns);
    void moveToPos(rt::Vec3 pos);
    void ReplaceTiles(rt::Object& tile2replace);
    void FinishReplace();
    void updateCurrentPos();
    void switchActive();
    // From `delay` seconds on (0: the next frame) the tile is drawn at newZ, its halves above it.
    void SetNewZ(int newZ, float delay);

    void checkStatesOnly();
    void checkStates();
    void CompTile();
    void CompShine();
    void DesebleShine();
    void FlashTile(float time);

    // The half in slot s (0 top, 1 right, 2 bottom, 3 left when upright).
    Half* half(int s) const;
    rt::Sprite* sprite() const { return sprite_; }

    int originalIdx = 0;
    rt::Object* shinePrefab = nullptr;
    rt::Vec3 currentPos{};
    rt::Vec3 offset{};
    float deltaDrag = 0;
    std::array<rt::Object*, 4> slots{};
    bool focused = false;
    bool dragging = false;
    bool good = false;
    int goodHalfs = 0;
    float rotateTime = 0.2f;
    float replaceTime = 0.2f;
    float checkTime = 0.5f;
    Transformer* transformer = nullptr;
    rt::Color tileCol{};
    rt::Object* gameController = nullptr;
    // Clockwise quarter turns from upright, 0 to 3, as the board has the tile (the picture may
    // still be turning there).
    int quarterTurns() const;

  private:
    bool ignoresInput() const;
    void putBackAfterBlockedDrag();
    // Lifts the tile's picture off the board (carried) or sets it down, over `time` seconds.
    void setLifted(bool up, float time);
    rt::Vec3 pointerPoint() const;
    int countGoodHalves(bool withAnimation);
    void playShine(bool thenCompleteHalves);
    rt::Routine setNewZAfter(int newZ, float delay);
    GameController* controller() const;

    // Looked up once per copy (the halves when first asked for, as they arrive after awake).
    rt::Sprite* sprite_ = nullptr;
    mutable std::array<Half*, 4> halves_{};
};

}  // namespace play
