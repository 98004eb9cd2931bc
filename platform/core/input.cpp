#include "platform/core/input.h"

namespace rt {

void InputQueue::takeFrame(PointerState& p, bool& back, bool& quit) {
    p.down = p.up = false;
    back = false;
    while (!events_.empty()) {
        const InputEvent e = events_.front();
        if (e.type == InputEvent::Type::PointerDown) {
            if (p.down || p.up) break;  // the next transition belongs to the next frame
            if (!p.held) p.down = p.held = true;
            p.position = e.screen;
        } else if (e.type == InputEvent::Type::PointerUp) {
            if (p.up || p.down) break;  // a press lasts at least one frame
            if (p.held) {
                p.up = true;
                p.held = false;
            }
            p.position = e.screen;
        } else if (e.type == InputEvent::Type::PointerMove) {
            if (p.up) break;  // a move after a release belongs to the next frame
            p.position = e.screen;
        } else if (e.type == InputEvent::Type::Text || e.type == InputEvent::Type::Erase) {
            typing_.push_back(e);
        } else if (e.type == InputEvent::Type::Key) {
            keys_.push_back(e.key);
        } else if (e.type == InputEvent::Type::Back) {
            if (back) break;
            back = true;
        } else {
            quit = true;
        }
        events_.pop_front();
    }
}

std::vector<InputEvent> InputQueue::takeTyping() {
    std::vector<InputEvent> out;
    out.swap(typing_);
    return out;
}

}  // namespace rt
