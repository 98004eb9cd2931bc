/*
 * Converts a window's pixel size and safe insets into layout units, then resizes the UI tree to
 * match. The resulting ScreenInfo is passed down the scene walk to each object. Parents must be
 * fitted before their children, since a child reads its parent's new size; the depth-first walk
 * gives that order.
 */
#include "platform/core/screen_layout.h"

#include <algorithm>

#include "platform/core/runtime.h"
#include "platform/scene/canvas.h"
#include "platform/scene/object.h"
#include "platform/scene/ui_rect.h"

namespace rt {

ScreenInfo canvasFor(const ScreenInfo& design, float pixelWidth, float pixelHeight,
                     Insets safePixels, float pixelsPerDp) {
    ScreenInfo s = design;
    if (pixelWidth <= 0 || pixelHeight <= 0) return s;
    const float dw = design.designWidth, dh = design.designHeight;
    // Cross-multiplied to compare aspect ratios without dividing. Neither side ends up below the
    // design: for a 1000x2000 design, an 800x1000 window gives 1600x2000 units.
    if (pixelWidth * dh > pixelHeight * dw) {  // wider than the design
        s.height = dh;
        s.width = dh * pixelWidth / pixelHeight;
    } else {
        s.width = dw;
        s.height = dw * pixelHeight / pixelWidth;
    }
    // One factor serves both axes because the pixel aspect ratio was kept.
    const float unitsPerPixel = s.width / pixelWidth;
    const auto units = [&](float px) { return std::max(px, 0.0f) * unitsPerPixel; };
    s.safeX = std::min(units(safePixels.left), s.width);
    s.safeY = std::min(units(safePixels.bottom), s.height);
    s.safeWidth = std::max(s.width - s.safeX - units(safePixels.right), 0.0f);
    s.safeHeight = std::max(s.height - s.safeY - units(safePixels.top), 0.0f);
    s.deviceScale = pixelsPerDp;
    // Adverts keep their size in layout units (the design's unitsPerDp) on every screen: the
    // interface around them is laid out for them so.
    s.unitsPerDp = design.unitsPerDp;
    return s;
}

Insets interfaceInsets(const ScreenInfo& s) {
    // Side margin that holds the interface to a centred column of design width; a larger safe
    // inset wins. Width 1600 over a design of 1000 gives 300.
    const float column = std::max((s.width - s.designWidth) / 2, 0.0f);
    return {std::max(s.height - s.safeY - s.safeHeight, 0.0f),
            std::max(s.width - s.safeX - s.safeWidth, column), std::max(s.safeY, 0.0f),
            std::max(s.safeX, column)};
}

float coverScale(const ScreenInfo& s) {
    return std::max(s.width / s.designWidth, s.height / s.designHeight);
}

void fitToScreen(Object& o, const ScreenInfo& s) {
    UiRect* r = o.uiRect();
    if (!r) return;
    if (!o.parent()) {
        if (Canvas* c = o.get<Canvas>()) {
            r->size = {s.width, s.height};
            c->area = interfaceInsets(s);
        }
        return;
    }
    const UiRect* parent = o.parent()->uiRect();
    if (!parent) return;
    if (r->fill == UiRect::Fill::Stretch) {
        r->size = parent->size;
    } else if (r->fill == UiRect::Fill::Cover) {
        // With a positive coverSize the rectangle grows to cover its parent but never shrinks
        // below that size; otherwise the design size is scaled either way.
        const bool roomy = r->coverSize.x > 0 && r->coverSize.y > 0;
        const Vec2 base = roomy ? r->coverSize : Vec2{s.designWidth, s.designHeight};
        const float k = std::max(parent->size.x / base.x, parent->size.y / base.y);
        r->size = base * (roomy ? std::max(k, 1.0f) : k);
    }
}

void layOutScreen(Runtime& runtime, const ScreenInfo& s) {
    runtime.forEach([&](Object& o) { fitToScreen(o, s); });
}

}  // namespace rt
