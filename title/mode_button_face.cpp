/*
 * On each update, matches the face's colour and the lock to the button's interactable flag; an
 * object without a button counts as usable.
 */
#include "title/mode_button_face.h"

#include "platform/scene/object.h"
#include "platform/ui/ui.h"

namespace title {

void ModeButtonFace::update() {
    const rt::Button* button = object().get<rt::Button>();
    const bool usable = !button || button->interactable;
    if (rt::Image* img = face ? face->get<rt::Image>() : nullptr) {
        const rt::Color c = usable ? open : locked;
        // The alpha stays the picture's own, so only the tint changes.
        img->color = {c.r, c.g, c.b, img->color.a};
    }
    if (lock && lock->activeSelf() == usable) lock->setActive(!usable);
}

}  // namespace title
