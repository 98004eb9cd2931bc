#pragma once
#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace rt {

// UI objects live under a Canvas and are laid out in UI units on the portrait reference canvas
// (640 wide, as high as the screen's aspect gives). A UI object's position is the offset of its
// centre from its anchor point, the anchor being a point of the parent's rectangle in 0..1
// (0.5, 0.5 = the parent's centre). A Canvas fills the screen; its centre is UI point (0, 0).
class UiRect : public Cloneable<UiRect> {
  public:
    UiRect() = default;
    explicit UiRect(Vec2 size, Vec2 anchor = {0.5f, 0.5f}) : size(size), anchor(anchor) {}
    Vec2 size{100, 100};
    Vec2 anchor{0.5f, 0.5f};
    // The rectangle in UI space after the object's transform (axis-aligned bounds).
    struct Rect {
        float x, y, w, h;  // bottom-left corner and size
        bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    };
    Rect worldRect() const;
};

}  // namespace rt
