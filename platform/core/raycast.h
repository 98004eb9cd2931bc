#pragma once
#include <cstdint>
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/hit_area.h"
#include "platform/scene/ui_rect.h"

namespace rt {

class Runtime;

// The first active hit area on a layer of `layerMask` that the ray from `camera` through the
// screen point meets: the nearest to the camera (smallest z), ties to the later object in
// hierarchy order (the one drawn on top).
BoxHitArea* raycast(const Runtime& runtime, Vec2 screen, uint32_t layerMask);
// Every active hit area whose object lies on a layer of the mask, in hierarchy order.
std::vector<BoxHitArea*> activeHitAreas(const Runtime& runtime, uint32_t layerMask);

// The screen point at the centre of a UI object's rectangle: where a finger presses it.
Vec2 screenCentre(const Runtime& runtime, const UiRect& rect);

}  // namespace rt
