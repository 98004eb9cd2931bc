#include "platform/scene/hit_area.h"

#include <algorithm>

#include "platform/core/runtime.h"
#include "platform/scene/camera.h"
#include "platform/scene/object.h"

namespace rt {

Box BoxHitArea::bounds() const {
    const Mat4 m = object().localToWorld();
    const float hx = size.x / 2, hy = size.y / 2;
    const Vec3 corners[4] = {
        m.point({offset.x - hx, offset.y - hy, 0}), m.point({offset.x + hx, offset.y - hy, 0}),
        m.point({offset.x + hx, offset.y + hy, 0}), m.point({offset.x - hx, offset.y + hy, 0})};
    Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec3& c : corners) {
        b.minX = std::min(b.minX, c.x);
        b.maxX = std::max(b.maxX, c.x);
        b.minY = std::min(b.minY, c.y);
        b.maxY = std::max(b.maxY, c.y);
    }
    return b;
}

bool BoxHitArea::isActive() const {
    return enabled && object().activeInHierarchy();
}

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
        if (!best || z <= bestZ) {  // later in hierarchy order wins a tie
            best = a;
            bestZ = z;
        }
    }
    return best;
}

}  // namespace rt
