#include "platform/core/draw_list.h"

#include <algorithm>

#include "platform/core/runtime.h"
#include "platform/scene/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/sprite.h"

namespace rt {

namespace {

// A button that cannot be pressed is drawn greyed, with everything on it (icon, caption): its
// colours keep a third of their saturation, lose a quarter of their brightness and half of
// their opacity.
Color disabledLook(Color c) {
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    auto dim = [grey](float v) { return 0.75f * (grey + (v - grey) / 3); };
    return {dim(c.r), dim(c.g), dim(c.b), c.a * 0.5f};
}

const std::string kPlainRect;

// A frame round the button that Space and Enter press: four bars just outside its rectangle,
// drawn over it and its contents.
void focusFrame(const Object& o, std::vector<DrawItem>& out) {
    const UiRect::Rect r = o.uiRect()->worldRect();
    constexpr float kBar = 5;
    constexpr float kGap = 3;
    constexpr Color kFocusColour{1, 0.82f, 0.16f, 1};
    const float left = r.x - kGap - kBar, bottom = r.y - kGap - kBar;
    const float w = r.w + 2 * (kGap + kBar), h = r.h + 2 * (kGap + kBar);
    const float bars[4][4] = {{left, bottom, w, kBar},
                              {left, bottom + h - kBar, w, kBar},
                              {left, bottom, kBar, h},
                              {left + w - kBar, bottom, kBar, h}};
    for (const auto& b : bars) {
        DrawItem d{DrawItem::Kind::Image, &o, {}, {}, {}, {}, {}};
        d.picture = &kPlainRect;
        d.color = kFocusColour;
        d.transform = Mat4::translation({b[0] + b[2] / 2, b[1] + b[3] / 2, 0});
        d.size = {b[2], b[3]};
        out.push_back(d);
    }
}

// `parentWorld`: the parent's local-to-world matrix, carried down the tree so that each object
// multiplies in only its own (the select screen's pages hold hundreds of nested objects).
void collectUi(const Object& o, const Mat4& parentWorld, float alpha, bool disabled,
               const Object* focus, std::vector<DrawItem>& out) {
    if (!o.activeSelf()) return;
    const Mat4 m = parentWorld * o.localMatrix();
    if (const CanvasGroup* g = o.get<CanvasGroup>()) alpha *= g->alpha;
    if (const Button* b = o.get<Button>(); b && !b->interactable && b->greyWhenDisabled)
        disabled = true;
    auto look = [disabled](Color c) { return disabled ? disabledLook(c) : c; };
    if (const UiRect* r = o.uiRect()) {
        if (const Image* img = o.get<Image>(); img && img->enabled) {
            DrawItem d{DrawItem::Kind::Image, &o, {}, {}, {}, {}, {}};
            d.picture = &img->picture;
            d.color = look(img->color);
            d.color.a *= alpha;
            d.transform = m;
            d.size = r->size;
            d.effect = &img->effect;
            out.push_back(d);
        }
        if (const Label* l = o.get<Label>()) {
            DrawItem d{DrawItem::Kind::Label, &o, {}, {}, {}, {}, {}};
            d.text = &l->text;
            d.color = look(l->color);
            d.color.a *= alpha;
            d.transform = m;
            d.size = r->size;
            d.fontSize = l->fontSize;
            d.align = l->align;
            d.bold = l->bold;
            out.push_back(d);
        }
    }
    for (const Object* c : o.children()) collectUi(*c, m, alpha, disabled, focus, out);
    if (&o == focus && o.uiRect()) focusFrame(o, out);
}

// The lift that carries an object: its own or its nearest ancestor's, while lifted.
const Lift* liftOf(const Object& o) {
    for (const Object* a = &o; a; a = a->parent())
        if (const Lift* l = a->get<Lift>(); l && l->amount > 0) return l;
    return nullptr;
}

// Scales about the lifted object's centre.
Mat4 lifted(const Lift& l) {
    const Vec3 c = l.object().position();
    const float k = 1 + (l.scale - 1) * std::min(l.amount, 1.0f);
    return Mat4::translation(c) * Mat4::trs({}, {}, {k, k, 1}) * Mat4::translation(c * -1.0f);
}

}  // namespace

void collectDrawList(const Runtime& runtime, DrawList& out) {
    out.world.clear();
    out.ui.clear();
    const ScreenInfo s = runtime.screen();
    out.screenWidth = s.width;
    out.screenHeight = s.height;
    if (const Camera* cam = runtime.mainCamera()) {
        out.background = cam->background;
        out.cameraPosition = cam->object().position();
        out.pixelsPerUnit = cam->pixelsPerUnit();
    }

    const Camera* camera = runtime.mainCamera();
    std::vector<std::pair<int, const Object*>> canvases;
    runtime.forEachActive([&](Object& o) {
        if (o.get<Canvas>() && !o.parent()) return;  // drawn below, as UI
        if (o.uiRect()) return;
        const Lift* lift = liftOf(o);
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
            if (sp->coversView && camera && sp->size.x > 0 && sp->size.y > 0) {
                const Vec2 view = camera->viewSize();
                d.size = sp->size * std::max({1.0f, view.x / sp->size.x, view.y / sp->size.y});
            }
            d.order = sp->order;
            d.effect = &sp->effect;
            if (lift) {
                d.transform = lifted(*lift) * d.transform;
                d.order += lift->orderBoost;
            }
            out.world.push_back(d);
        }
        if (const Lift* own = o.get<Lift>(); own && own == lift && !own->shadow.empty()) {
            // The shadow, just under the lifted object's own picture.
            const Sprite* sp = o.get<Sprite>();
            const float a = std::min(own->amount, 1.0f);
            DrawItem d{DrawItem::Kind::Sprite, &o, {}, {}, {}, {}, {}};
            d.picture = &own->shadow;
            d.color = own->shadowColor;
            d.color.a *= a;
            const Vec3 at = o.position() + own->shadowOffset * a;
            const float grow = 1 + (own->scale - 1) * a * 1.5f;
            d.transform = Mat4::trs(at, o.rotation(), {grow, grow, 1});
            d.size = own->shadowSize;
            d.order = (sp ? sp->order : 0) + own->orderBoost - 1;
            out.world.push_back(d);
        }
    });
    // Ascending order; within an order, farther first; then hierarchy order (stable).
    std::stable_sort(out.world.begin(), out.world.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.transform.m[14] > b.transform.m[14];
    });

    for (const Object* r : runtime.roots())
        if (r->activeSelf())
            if (const Canvas* c = r->get<Canvas>()) canvases.emplace_back(c->sortOrder, r);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const Object* focus = runtime.keyFocus();
    for (const auto& [order, root] : canvases) collectUi(*root, Mat4{}, 1, false, focus, out.ui);
}

}  // namespace rt
