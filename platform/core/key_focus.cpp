// Keyboard access to buttons: Tab moves a focus between the buttons a finger could press,
// Space and Enter press the focused one; every other key goes on to the game.
#include "platform/core/runtime.h"
#include "platform/ui/ui.h"

namespace rt {

bool Runtime::pressable(const Object& o) const {
    const Button* b = o.get<Button>();
    if (!b || !b->interactable || !o.activeInHierarchy() || !o.uiRect() || !groupInteractable(o))
        return false;
    const UiRect::Rect r = o.uiRect()->worldRect();
    const ScreenInfo s = screen();
    const Object* hit = uiHit({r.x + r.w / 2 + s.width / 2, r.y + r.h / 2 + s.height / 2});
    return hit && (hit == &o || hit->isDescendantOf(&o));  // not under a dialog or a cover
}

Object* Runtime::keyFocus() const {
    const auto o = keyFocus_.lock();
    return o && !o->destroyed_ && pressable(*o) ? o.get() : nullptr;
}

void Runtime::applyKeys() {
    keys_.clear();
    for (const KeyPress k : input_.takeKeys()) {
        if (k.key == Key::Tab) {
            std::vector<Object*> buttons;
            forEachActive([&](Object& o) {
                if (pressable(o)) buttons.push_back(&o);
            });
            // From none the focus goes to the first (or last) button, past the end to none.
            const Object* now = keyFocus();
            const int n = static_cast<int>(buttons.size());
            int at = n;
            for (int i = 0; i < n; ++i)
                if (buttons[static_cast<size_t>(i)] == now) at = i;
            const int next = (at + (k.shift ? n : 1)) % (n + 1);
            keyFocus_.reset();
            if (next < n) keyFocus_ = buttons[static_cast<size_t>(next)]->weak();
            continue;
        }
        if (k.key == Key::Space || k.key == Key::Enter) {
            if (Object* o = keyFocus()) {
                o->get<Button>()->click();
                continue;
            }
        } else {
            keyFocus_.reset();  // an arrow key goes back to the game
        }
        keys_.push_back(k);
    }
}

}  // namespace rt
