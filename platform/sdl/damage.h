#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace rt {

// What one drawn item leaves on the target, for finding what changed between two frames.
struct ItemPrint {
    uint64_t print;      // equal prints: equal pixels within the bounds
    SDL_Rect bounds;     // the pixels it may touch
    bool animated;       // changes by itself every frame (a shine)
    uint64_t shape = 0;  // the print without the place, for a picture on whole pixels
    SDL_Point pixel{};   // where such a picture lies
    bool onPixels = false;
    bool text = false;  // a label: a new text (a running clock) is a small change too
    // The part of `bounds` that differs from the item's last print when it stayed in those
    // bounds (a clock's new figures); empty: all of them.
    SDL_Rect changed{};
};

// Whether `now` differs from `before` only by pictures moved whole pixels, none farther than
// `most` pixels along either axis (a slow drift), and labels showing a new text about where they
// were (a running clock), or not at all. Without `newTexts`, labels must keep their text too.
bool onlySmallSteps(const std::vector<ItemPrint>& before, const std::vector<ItemPrint>& now,
                    int most, bool newTexts = true);

// The areas of `target` whose pixels may differ between a frame drawn from `before` and one
// drawn from `now` (both in drawing order): every pixel outside them is covered by the same
// items, drawn alike, in the same order. Overlapping areas are merged, and beyond `most` areas
// those that waste least drawn as one.
std::vector<SDL_Rect> changedAreas(const std::vector<ItemPrint>& before,
                                   const std::vector<ItemPrint>& now, const SDL_Rect& target,
                                   size_t most = 16);

// Where an item lay, for foreseeing when a drifting picture reaches its next pixel.
struct PicturePlace {
    const void* item = nullptr;  // the object shown
    uint64_t shape = 0;          // its look, all but the place
    SDL_FPoint corner{};         // on whole pixels: its top-left corner, unrounded; else its centre
    bool onPixels = false;       // drawn at its corner rounded to whole pixels
};

// Seconds until some item, moving on as it moved between two placements `seconds` apart (both
// in drawing order), looks different: a picture on whole pixels when it reaches another pixel
// along either axis, anything else at once (0) when it moved at all; infinity when nothing
// moved. Items that came, went or changed their look are left out.
double untilNextPixel(const std::vector<PicturePlace>& before, const std::vector<PicturePlace>& now,
                      double seconds);

// Total pixels of the areas (they do not overlap once merged).
long long pixelsOf(const std::vector<SDL_Rect>& areas);

}  // namespace rt
