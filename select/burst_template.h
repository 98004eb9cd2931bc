#pragma once
#include <string>

#include "platform/kit/scene_kit.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"

namespace selection {

// A template of a short UI effect: a picture that lets the pointer through, and the burst
// behaviour `Burst` that plays it (returned to be set up).
template <class Burst>
Burst& burstTemplate(rt::Runtime& rt, const std::string& name, const std::string& picture,
                     rt::Vec2 size, rt::Color color = {}) {
    rt::Object& t = rt::kit::uiTemplate(rt, name, size);
    t.add<rt::Image>(picture, color).raycastTarget = false;
    return t.add<Burst>();
}

}  // namespace selection
