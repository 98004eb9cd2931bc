#pragma once
#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace rt {

// UI objects live under a Canvas and are laid out in UI units on the portrait reference canvas
// (640 wide, as high as the screen's aspect gives). A UI object's position is the offset of its
// centre from its anchor point, the anchor being a point of the parent's rectangle in 0..1
// (0.5, 0.5 = the parent's centre). A Canvas fills the screen; its centre is UI point (0, 0).
//
// A rectangle may fill its parent instead, whatever the screen's shape: stretched to it (a plain
// cover, a dimmer), or covering it in the design's proportions (a picture drawn for the design
// shape, cut at the sides or the top and bottom rather than distorted). A picture drawn larger,
// with room to spare round the design, covers at its own size while that lasts: the design in its
// middle is never cut, and only a screen wider than the picture scales it up.
class UiRect : public Cloneable<UiRect> {
  public:
    enum class Fill { None, Stretch, Cover };
    UiRect() = default;
    explicit UiRect(Vec2 size, Vec2 anchor = {0.5f, 0.5f}) : size(size), anchor(anchor) {}
    Vec2 size{100, 100};
    Vec2 anchor{0.5f, 0.5f};
    Fill fill = Fill::None;  // kept up by the runtime when the screen changes shape
    Vec2 coverSize{};        // a Cover picture drawn with room to spare: its size; else zero
    // The rectangle in UI space after the object's transform (axis-aligned bounds).
    struct Rect {
        float x, y, w, h;  // bottom-left corner and size
        bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    };
    Rect worldRect() const;
};

}  // namespace rt
