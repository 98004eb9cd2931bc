#pragma once
#include "platform/base/math.h"
#include "platform/scene/behaviour.h"

namespace rt {
class Object;
class Sprite;
}  // namespace rt

namespace play {

class Tile;

// One half-piece on a tile edge: its size is the object's name ("big" or "small"), its colour
// the object's tag. It knows whether it completes the half it faces and shows it.
class Half : public rt::Cloneable<Half, rt::Behaviour> {
  public:
    void awake() override;
    void start() override;

    // Evaluates the half against the half it faces; neesAnim allows the match pulse.
    void CheckHalf(bool neesAnim);
    // The match pulse: a sparkle, a sound, a brief brightening and swelling.
    void ScaleAnim();
    // Fully opaque.
    void flashHalf();
    // The half stopped touching the half it faced (its tile or the facing one started to turn,
    // slide or be picked up). Outside drags and slides this forgets the match, so a match made
    // again later pulses again.
    void contactEnded();

    // The tile carrying this half and the slot it sits in.
    Tile* tile() const;
    int slotIndex() const;

    rt::Object* sparkPrefab = nullptr;
    bool small = false;
    bool good = false;
    bool free = true;
    bool preGood = false;
    bool isAnimeting = false;
    float fadeAlpha = 0.5f;

  private:
    rt::Sprite* sprite() const { return sprite_; }

    // Looked up once: a half stays in its slot for the life of the board.
    rt::Sprite* sprite_ = nullptr;
    Tile* tile_ = nullptr;
    int slot_ = -1;
};

}  // namespace play
