#pragma once
#include <string>
#include <vector>

struct SDL_Surface;

namespace rt {

struct ImageApi;

// A large SVG picture (a logotype of many outlined letters, stroked three times over) takes
// the rasteriser longer than the rest of a start. Its shapes can be rasterised in slices side
// by side, each slice a document of its own with the same size and definitions, and the
// slices laid over each other in order: the same picture, but the start waits for the largest
// slice alone.

// The picture split into at most `parts` documents of consecutive shapes, of about equal size;
// empty when it cannot be split that way (shapes inside groups, text, references to other
// shapes: anything but a plain run of shapes after the definitions), or when one part is all
// there would be.
std::vector<std::string> svgSlices(const std::string& svg, int parts);

// The picture rasterised at `w` × `h` (ARGB8888; the caller frees it), in up to `parts` slices
// on as many threads; nullptr when it cannot be rasterised.
SDL_Surface* rasteriseSvg(const ImageApi& images, const std::string& svg, int w, int h, int parts);

// Lays the ARGB8888 surface `top` over `bottom` (same size; colours not premultiplied), as the
// rasteriser lays each shape over those before it.
void layOver(SDL_Surface* bottom, const SDL_Surface* top);

}  // namespace rt
