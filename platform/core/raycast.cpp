/*
 * Finds what lies under a screen point in the scene. raycast turns the point into world space
 * through the main camera and picks among the areas activeHitAreas gathers, whose hierarchy order
 * settles ties.
 */
#include "platform/core/raycast.h"

#include "platform/core/runtime.h"
#include "platform/scene/camera.h"
#include "platform/scene/object.h"

namespace rt {

std::vector<BoxHitArea*> activeHitAreas(const Runtime& runtime, uint32_t layerMask) {
    std::vector<BoxHitArea*> out;
    runtime.forEachActive([&](Object& o) {
        if (!o.hasHitArea() || !(layerMask & layerBit(o.layer()))) return;
        for (BoxHitArea* a : o.hitAreas())
            if (a->enabled) out.push_back(a);
    });
    return out;
}

BoxHitArea* raycast(const Runtime& runtime, Vec2 screen, uint32_t layerMask) {
    const Camera* cam = runtime.mainCamera();
    if (!cam) return nullptr;
    const Vec3 p = cam->screenToWorld(screen);
    BoxHitArea* best = nullptr;
    float bestZ = 0;
    for (BoxHitArea* a : activeHitAreas(runtime, layerMask)) {
        if (!a->bounds().contains({p.x, p.y})) continue;
        const float z = a->object().position().z;
        // With z of 5, 2 and 2 in hierarchy order, the third area wins.
        if (!best || z <= bestZ) {  // later in hierarchy order wins a tie
            best = a;
            bestZ = z;
        }
    }
    return best;
}

// UI coordinates start at the middle of the screen, so half its size is added: on a 640 wide
// screen, a centre at x = 0 gives 320.
Vec2 screenCentre(const Runtime& runtime, const UiRect& rect) {
    const UiRect::Rect r = rect.worldRect();
    const ScreenInfo s = runtime.screen();
    return {r.x + r.w / 2 + s.width / 2, r.y + r.h / 2 + s.height / 2};
}

}  // namespace rt
