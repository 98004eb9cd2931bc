#pragma once
#include <vector>

#include "platform/core/draw_list.h"

namespace rt {

class Runtime;

// Where each item of a frame lands on the canvas, for automation and layout checks. Rectangles
// are in canvas units with the origin at the canvas's top-left corner and y down (as a
// screenshot's pixels), the axis-aligned bounds of the item after every transform and anchor.
struct DrawnRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool contains(const DrawnRect& o, float slack = 0) const;
    bool overlaps(const DrawnRect& o) const;  // share an area, not just an edge
    DrawnRect intersection(const DrawnRect& o) const;
};

struct DrawnItem {
    const DrawItem* item = nullptr;  // in the frame's list
    size_t index = 0;                // drawing order over the whole frame (world, then UI)
    DrawnRect rect;                  // a text: the box of its ink when the backend sets text
    bool ink = false;                // rect is the text's ink (not its label's box)
    // The item reaches past the canvas (part) or lies wholly outside it (all).
    enum class Outside { No, Part, All } outside = Outside::No;
    // A UI item reaches past the rectangle of its parent (nothing in the runtime cuts it off,
    // so this is where a panel would have hidden it).
    bool pastParent = false;
};

struct DrawnFrame {
    DrawList list;
    std::vector<DrawnItem> items;
    float width = 0, height = 0;  // the canvas
    DrawnRect canvasRect() const { return {0, 0, width, height}; }
};

// The frame as it would be drawn now, with each item's place.
void collectDrawnFrame(Runtime& runtime, DrawnFrame& out);

// The canvas rectangle of a UI object's own rectangle.
DrawnRect canvasRectOf(const Object& uiObject, float canvasWidth, float canvasHeight);

}  // namespace rt
