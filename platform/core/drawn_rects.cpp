/*
 * Works out where each item of a frame's draw list lands on the canvas. World items go through the
 * camera's position and scale, UI items through their own transform and then a shift and flip of
 * y. Each rectangle is then compared with the canvas, and a UI item's also with its parent's. The
 * caller's frame is refilled on each call, and its items point into its own list.
 */
#include "platform/core/drawn_rects.h"

#include <algorithm>

#include "platform/core/backend.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"

namespace rt {

namespace {

// The bounds of a box of the item's own units (centred at cx, cy) under `m`.
DrawnRect bounds(const Mat4& m, float cx, float cy, float w, float h) {
    const float hx = w / 2, hy = h / 2;
    const Vec3 c[4] = {m.point({cx - hx, cy - hy, 0}), m.point({cx + hx, cy - hy, 0}),
                       m.point({cx - hx, cy + hy, 0}), m.point({cx + hx, cy + hy, 0})};
    // Under a rotation or a negative scale any corner can be the extreme one, so all four are
    // compared.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// UI space (centre origin, y up) to canvas (top-left origin, y down).
DrawnRect uiToCanvas(const DrawnRect& r, float width, float height) {
    // The top edge becomes y: at height 1136, a box at y 468 and 100 high gives 568 - 568 = 0.
    return {r.x + width / 2, height / 2 - (r.y + r.h), r.w, r.h};
}

}  // namespace

bool DrawnRect::contains(const DrawnRect& o, float slack) const {
    return o.x >= x - slack && o.y >= y - slack && o.x + o.w <= x + w + slack &&
           o.y + o.h <= y + h + slack;
}

bool DrawnRect::overlaps(const DrawnRect& o) const {
    return !intersection(o).empty();
}

DrawnRect DrawnRect::intersection(const DrawnRect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Rectangles that are apart get a zero width or height, never a negative one, so empty() holds
    // for them.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

DrawnRect canvasRectOf(const Object& o, float width, float height) {
    if (!o.uiRect()) return {};
    const UiRect::Rect r = o.uiRect()->worldRect();
    return uiToCanvas({r.x, r.y, r.w, r.h}, width, height);
}

void collectDrawnFrame(Runtime& runtime, DrawnFrame& out) {
    collectDrawList(runtime, out.list);
    out.items.clear();
    const DrawList& list = out.list;
    out.width = list.screenWidth;
    out.height = list.screenHeight;
    const DrawnRect canvas = out.canvasRect();
    const float ppu = list.pixelsPerUnit;
    // World units to canvas units through the main camera.
    const Mat4 worldToCanvas = Mat4::translation({list.screenWidth / 2, list.screenHeight / 2, 0}) *
                               Mat4::trs({}, {}, {ppu, -ppu, 1}) *
                               Mat4::translation(list.cameraPosition * -1.0f);
    auto add = [&](const DrawItem& d, bool ui) {
        DrawnItem item;
        // Valid only until out.list is refilled or destroyed.
        item.item = &d;
        item.index = out.items.size();
        if (ui) {
            DrawnRect r = bounds(d.transform, 0, 0, d.size.x, d.size.y);
            if (d.kind == DrawItem::Kind::Label) {
                if (const auto inkBox = runtime.backend().labelInk(d)) {
                    // The ink box gives its bottom-left corner, while bounds() wants the centre.
                    r = bounds(d.transform, inkBox->x + inkBox->w / 2, inkBox->y + inkBox->h / 2,
                               inkBox->w, inkBox->h);
                    item.ink = true;
                }
            }
            item.rect = uiToCanvas(r, out.width, out.height);
            if (const Object* parent = d.object->parent();
                parent && parent->uiRect() && !parent->get<Canvas>())
                item.pastParent =
                    !canvasRectOf(*parent, out.width, out.height).contains(item.rect, 0.5f);
        } else {
            // worldToCanvas already flips y, so uiToCanvas is not applied. On a 640 by 1136 canvas
            // at 100 units per world unit, a point one unit right of the camera lands at (420,
            // 568).
            item.rect = bounds(worldToCanvas * d.transform, 0, 0, d.size.x, d.size.y);
        }
        if (!canvas.contains(item.rect, 0.5f))
            item.outside =
                canvas.overlaps(item.rect) ? DrawnItem::Outside::Part : DrawnItem::Outside::All;
        out.items.push_back(item);
    };
    for (const DrawItem& d : list.world) add(d, false);
    for (const DrawItem& d : list.ui) add(d, true);
}

}  // namespace rt
