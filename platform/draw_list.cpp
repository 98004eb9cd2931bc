/*
 * Turns the scene into two flat lists for one frame: world sprites, and the pictures and texts of
 * the root canvases. World items are gathered from the active objects and then sorted by order and
 * depth; interface items come from a walk down each canvas, so they keep the order of the
 * hierarchy. Items point into the components they describe, so use the list before those change or
 * go away.
 */
#include "platform/draw_list.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/object.h"
#include "platform/runtime.h"
#include "platform/sprite.h"

namespace rt {

namespace {

// Parents are added before their children, and an inactive object cuts off its whole subtree, so
// testing activeSelf is enough on the way down. Alpha is passed by value and multiplied at each
// group: a group at 0.5 inside another at 0.5 gives its subtree 0.25.
void collectUi(const Object& o, float alpha, std::vector<DrawItem>& out) {
    if (!o.activeSelf()) return;
    if (const CanvasGroup* g = o.get<CanvasGroup>()) alpha *= g->alpha;
    if (const UiRect* r = o.uiRect()) {
        const Mat4 m = o.localToWorld();
        if (const Image* img = o.get<Image>(); img && img->enabled) {
            DrawItem d{DrawItem::Kind::Image, &o, {}, {}, {}, {}, {}};
            d.picture = &img->picture;
            d.color = img->color;
            d.color.a *= alpha;
            d.transform = m;
            d.size = r->size;
            d.effect = &img->effect;
            out.push_back(d);
        }
        if (const Label* l = o.get<Label>()) {
            DrawItem d{DrawItem::Kind::Label, &o, {}, {}, {}, {}, {}};
            d.text = &l->text;
            d.color = l->color;
            d.color.a *= alpha;
            d.transform = m;
            d.size = r->size;
            d.fontSize = l->fontSize;
            d.align = l->align;
            d.bold = l->bold;
            out.push_back(d);
        }
    }
    for (const Object* c : o.children()) collectUi(*c, alpha, out);
}

}  // namespace

void collectDrawList(const Runtime& runtime, DrawList& out) {
    out.world.clear();
    out.ui.clear();
    const ScreenInfo s = runtime.screen();
    out.screenWidth = s.width;
    out.screenHeight = s.height;
    // Without a main camera these three fields keep what the caller's list already held, unlike
    // the two item lists, which are emptied above.
    if (const Camera* cam = runtime.mainCamera()) {
        out.background = cam->background;
        out.cameraPosition = cam->object().position();
        out.pixelsPerUnit = cam->pixelsPerUnit();
    }

    std::vector<std::pair<int, const Object*>> canvases;
    runtime.forEachActive([&](Object& o) {
        if (o.get<Canvas>() && !o.parent()) return;  // drawn below, as UI
        if (o.uiRect()) return;
        if (const Sprite* sp = o.get<Sprite>(); sp && sp->visible) {
            DrawItem d{DrawItem::Kind::Sprite, &o, {}, {}, {}, {}, {}};
            d.picture = &sp->picture;
            d.color = sp->color;
            if (sp->tintScale != 1) {
                const float k = sp->tintScale;
                d.color = {d.color.r * k, d.color.g * k, d.color.b * k, d.color.a};
            }
            d.transform = o.localToWorld();
            d.size = sp->size;
            d.order = sp->order;
            d.effect = &sp->effect;
            out.world.push_back(d);
        }
    });
    // Ascending order; within an order, farther first; then hierarchy order (stable).
    std::stable_sort(out.world.begin(), out.world.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.order != b.order) return a.order < b.order;
        // Depth is read from m[14] of the transform: of two sprites in the same order, the one at
        // 5 is listed before the one at 2.
        return a.transform.m[14] > b.transform.m[14];
    });

    for (const Object* r : runtime.roots())
        if (r->activeSelf())
            if (const Canvas* c = r->get<Canvas>()) canvases.emplace_back(c->sortOrder, r);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, root] : canvases) collectUi(*root, 1, out.ui);
}

}  // namespace rt
