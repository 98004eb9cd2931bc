// The screen and its safe area as the game lays out on them. The canvas keeps the design's width
// and grows in height to the screen's shape (on a screen wider than the design: keeps its height
// and grows in width), so nothing is ever letterboxed; one canvas unit is the same size on every
// shape. Backgrounds cover the whole canvas; interface anchored to an edge keeps to the
// interface area, the safe area narrowed to a design-wide column about the centre (a landscape
// window shows the portrait game centred); what sits at the centre stays at the centre.
#pragma once
#include "platform/base/math.h"
#include "platform/scene/screen.h"

namespace rt {

class Object;
class Runtime;

// The canvas for a screen of `pixelWidth` × `pixelHeight` physical pixels (`pixelsPerDp`
// pixels per device-independent pixel) whose safe area leaves `safePixels` at its edges.
// `design` gives the design shape (its width and height) and the canvas units an advert's dp
// takes, which stay as they are.
ScreenInfo canvasFor(const ScreenInfo& design, float pixelWidth, float pixelHeight,
                     Insets safePixels, float pixelsPerDp);

// How far the interface area lies inside each edge of the canvas.
Insets interfaceInsets(const ScreenInfo& s);

// How much of the canvas the design fills: 1 on the design shape, below 1 on the axis that grew.
// A picture made for the design covers the canvas at `coverScale` times its design size.
float coverScale(const ScreenInfo& s);

// Fits every canvas of the scene (and what fills them) to the screen `s`; the runtime calls it
// when the screen changes shape.
void layOutScreen(Runtime& runtime, const ScreenInfo& s);
// Fits one object that fills its parent (or one root canvas) to the screen `s`.
void fitToScreen(Object& o, const ScreenInfo& s);

}  // namespace rt
