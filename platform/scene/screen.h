#pragma once

namespace rt {

// The screen a scene is shown on, as cameras and canvases see it, in logical canvas units. Scenes
// are laid out for the design shape; a screen of another shape gets a canvas as wide as the design
// and taller, or (on a screen wider than the design) as high and wider: see
// platform/core/screen_layout.h.
struct ScreenInfo {
    float width = 640;    // logical canvas units
    float height = 1136;  // logical canvas units
    // Safe area in the same units, origin at the bottom left.
    float safeX = 0, safeY = 0, safeWidth = 640, safeHeight = 1136;
    float deviceScale = 2;  // physical pixels per device-independent pixel
    // Canvas units per device-independent pixel: what the platform sizes in dp (adverts) covers
    // that many canvas units per dp, whatever the pixel density. The canvas is laid out in dp.
    float unitsPerDp = 1;
    // The shape the scenes are laid out for.
    float designWidth = 640, designHeight = 1136;
};

}  // namespace rt
