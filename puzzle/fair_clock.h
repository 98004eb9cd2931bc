#pragma once
#include "platform/base/math.h"
#include "platform/scene/behaviour.h"

namespace rt {
class Image;
class Label;
class Object;
}  // namespace rt

namespace play {

class GameController;

// Stops the clock while the game is not in front of the player: when the window loses the
// focus or goes to the background during play, the board is covered by a "Paused" card and
// nothing reaches the tiles. The first press or key once the game is back starts a short 3-2-1
// with the board in view; then play and the clock run on.
class FairClock : public rt::Cloneable<FairClock, rt::Behaviour> {
  public:
    enum class State { Playing, Paused, CountingDown };

    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;
    void inspect(rt::Inspection& out) const override;

    State state() const { return state_; }
    // Play has just started: held at once when the game is away.
    void playStarted();

    GameController* controller = nullptr;
    rt::Object* cover = nullptr;      // full screen, above the board and its dialogs
    rt::Object* pauseCard = nullptr;  // "Paused" and how to play on, over the board
    rt::Label* title = nullptr;
    rt::Label* note = nullptr;
    rt::Object* countCard = nullptr;  // the 3-2-1, over the clock, clear of the board
    rt::Label* count = nullptr;
    float stepTime = 0.7f;                        // each number of the count
    rt::Color coverColour{0.1f, 0.16f, 0.3f, 1};  // opaque: a paused board cannot be studied

  private:
    bool away() const;
    void hold();
    void show(State s);

    bool enabled_ = true;
    State state_ = State::Playing;
    float countLeft_ = 0;
};

}  // namespace play
