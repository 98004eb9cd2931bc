#pragma once
#include <memory>
#include <vector>

#include "platform/base/random.h"
#include "platform/scene/behaviour.h"

namespace rt {
class Object;
class Runtime;
}  // namespace rt

namespace play {

// The cheer of a solved board, on the object that appears with the win panel: a short burst of
// confetti in the whales' four colours and four whales hopping on the ribbon. It is decoration
// only: nothing of it takes a press, it waits for nothing, and it draws from a generator of its
// own so that what the game draws next from the shared random source stays as the seed says.
class WinCelebration : public rt::Cloneable<WinCelebration, rt::Behaviour> {
  public:
    static constexpr int kPieces = 60;
    static constexpr float kConfettiLife = 1.8f;  // seconds from the burst until the last is gone
    static constexpr float kHopHeight = 34;       // UI units
    static constexpr float kHopTime = 0.36f;      // one hop, up and down
    static constexpr int kHops = 3;

    std::vector<rt::Object*> whales;  // standing on the ribbon, their rest height kept below

    void onEnable() override;  // the win panel has just been shown
    void onDisable() override;
    void update() override;

  private:
    struct Piece {
        std::weak_ptr<rt::Object> object;
        float x, y, vx, vy, spin, angle, flutter;
    };
    void burst();
    void hop();
    void place(float alpha);
    void clearConfetti();

    rt::Random random_{0xc0f3771};
    std::vector<Piece> pieces_;
    std::weak_ptr<rt::Object> confetti_;
    float age_ = 0;
    std::vector<float> restY_;
};

// Adds the whales and the celebration to the win panel's effects object (the ribbon).
void addWinCelebration(rt::Runtime& rt, rt::Object& winEffects);

}  // namespace play
