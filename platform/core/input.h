#pragma once
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/math.h"

namespace rt {

// The keys a game can be played with besides the back key and typing.
enum class Key { Up, Down, Left, Right, Space, Enter, Tab };

struct KeyPress {
    Key key = Key::Space;
    bool shift = false;
    friend bool operator==(KeyPress, KeyPress) = default;
};

// Screen space: logical units of the portrait canvas (640 wide), origin at the bottom left, y up.
// Text typed on a keyboard arrives as Text (UTF-8) and Erase (backspace) events; the keys of
// play (arrows, space, enter, tab) as Key events.
struct InputEvent {
    // Background: the window was minimised or hidden (or the phone app left the screen);
    // Foreground: it is back. FocusLost / FocusGained: the input focus alone.
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        Back,
        Quit,
        Text,
        Erase,
        Background,
        Foreground,
        FocusLost,
        FocusGained,
        Key
    } type;
    Vec2 screen{};
    std::string text{};  // Text: what was typed
    KeyPress key{};      // Key: which key, with or without shift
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
    void push(InputEvent e) {
        if (e.type >= InputEvent::Type::Background && e.type <= InputEvent::Type::FocusGained)
            app_.push_back(e.type);
        else
            events_.push_back(e);
    }
    // No pointer or key event waits (app events are taken apart).
    bool empty() const { return events_.empty(); }
    // The app's background and focus changes since the last call, in order (never held back
    // by the pointer's one-transition-a-frame rule).
    std::deque<InputEvent::Type> takeAppEvents() { return std::exchange(app_, {}); }
    // Takes this frame's events: at most one press and one release per frame (a press after a
    // release in the same frame waits for the next frame), so handlers see every transition.
    // Text and Erase events met on the way are set aside, in order, for takeTyping, and keys
    // for takeKeys.
    void takeFrame(PointerState& pointer, bool& back, bool& quit);
    // The typing set aside by takeFrame since the last call.
    std::vector<InputEvent> takeTyping();
    // The keys set aside by takeFrame since the last call, in order.
    std::vector<KeyPress> takeKeys() { return std::exchange(keys_, {}); }

  private:
    std::deque<InputEvent> events_;
    std::vector<InputEvent> typing_;
    std::vector<KeyPress> keys_;
    std::deque<InputEvent::Type> app_;
};

}  // namespace rt
