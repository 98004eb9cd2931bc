// What a player would see as broken on a screen: texts leaving their panels or touching, texts
// hidden under pictures, buttons that cannot be pressed where they are drawn, and words too
// faint to read against what lies behind them.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/core/drawn_rects.h"

namespace rt {
class Runtime;
class SdlBackend;
}  // namespace rt

namespace layout {

// Two things drawn over each other on purpose; either may be matched by a part of its path
// ("SettingsPanel/Heading") or by its picture.
struct Deliberate {
    const char* first;
    const char* second;
    const char* reason;
};

struct Fault {
    std::string what;
};

// The frame on screen, with and without its texts (the pixels a text does not own are read
// from the second).
struct Seen {
    rt::DrawnFrame frame;
    SDL_Surface* shot = nullptr;   // the frame as drawn
    SDL_Surface* plain = nullptr;  // the same frame with every text hidden
    ~Seen();
};

// Draws the runtime's scene as it stands (no update runs) and looks at it.
void look(rt::Runtime& runtime, rt::SdlBackend& window, Seen& out);

std::vector<Fault> check(rt::Runtime& runtime, const Seen& seen);

// WCAG 2 relative luminance of an sRGB colour (0..1 channels), and the contrast ratio of two.
double relativeLuminance(double r, double g, double b);
double contrastRatio(double luminanceA, double luminanceB);

}  // namespace layout
