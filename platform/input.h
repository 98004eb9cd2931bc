#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/math.h"

namespace rt {

// Screen space: logical units of the portrait canvas (640 wide), origin at the bottom left, y up.
// Text typed on a keyboard arrives as Text (UTF-8) and Erase (backspace) events.
struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, Back, Quit, Text, Erase } type;
    Vec2 screen{};
    std::string text{};  // Text: what was typed
};

// The one pointer (mouse or first touch) and the back key, as seen by the current frame.
struct PointerState {
    Vec2 position{};
    bool held = false;
    bool down = false;  // pressed this frame
    bool up = false;    // released this frame
};

class InputQueue {
  public:
    void push(InputEvent e) { events_.push_back(e); }
    bool empty() const { return events_.empty(); }
    // Takes this frame's events: at most one press and one release per frame (a press after a
    // release in the same frame waits for the next frame), so handlers see every transition.
    // Text and Erase events met on the way are set aside, in order, for takeTyping.
    void takeFrame(PointerState& pointer, bool& back, bool& quit);
    // The typing set aside by takeFrame since the last call.
    std::vector<InputEvent> takeTyping();

  private:
    std::deque<InputEvent> events_;
    std::vector<InputEvent> typing_;
};

}  // namespace rt
