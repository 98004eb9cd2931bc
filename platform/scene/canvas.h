#pragma once
#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace rt {

// A root canvas fills the screen. Its children anchored away from its centre keep to the
// interface area (the safe area, at most the design's width about the centre): an anchor of 0
// or 1 is that area's edge, 0.5 the canvas's centre. So do the children of a rectangle
// stretched over the canvas. It lives with the tree (not the widgets) because placing a UI
// object on its anchor reads the interface area.
class Canvas : public Cloneable<Canvas> {
  public:
    int sortOrder = 0;  // canvases draw in ascending order, above the world
    Insets area;        // the interface area inside the canvas's edges, kept up by the runtime
};

}  // namespace rt
