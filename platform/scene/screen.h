#pragma once

namespace rt {

// The screen a scene is shown on, as cameras and canvases see it.
struct ScreenInfo {
    float width = 640;    // logical canvas units
    float height = 1136;  // logical canvas units
    // Safe area in the same units, origin at the bottom left.
    float safeX = 0, safeY = 0, safeWidth = 640, safeHeight = 1136;
    float deviceScale = 2;  // physical pixels per device-independent pixel
    // Canvas units per device-independent pixel: what the platform sizes in dp (adverts) covers
    // that many canvas units per dp, whatever the pixel density. The canvas is laid out in dp.
    float unitsPerDp = 1;
};

}  // namespace rt
