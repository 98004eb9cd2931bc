// Small helpers the currency files share for reaching the parts of their scene objects.
#pragma once
#include "platform/scene/object.h"
#include "platform/ui/ui.h"

namespace selection::currency {

// Offsets the animations give in the scene's world units become canvas units by this factor.
inline constexpr float kWorldUnit = 64;

inline rt::Image* imageOf(rt::Object* o, const char* child = nullptr) {
    if (!o) return nullptr;
    if (child) o = o->find(child);
    return o ? o->get<rt::Image>() : nullptr;
}
inline rt::Label* labelOf(rt::Object* o) {
    return o ? o->get<rt::Label>() : nullptr;
}
inline rt::Button* buttonOf(rt::Object* o) {
    return o ? o->get<rt::Button>() : nullptr;
}
inline void setActive(rt::Object* o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace selection::currency
