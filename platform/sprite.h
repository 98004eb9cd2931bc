#pragma once
#include <string>

#include "platform/component.h"
#include "platform/effects.h"
#include "platform/math.h"

namespace rt {

// A picture in world space, centred on its object, `size` world units before the object's scale.
// Drawn in ascending `order`; within one order, farther objects (larger z) first.
class Sprite : public Cloneable<Sprite> {
  public:
    Sprite() = default;
    Sprite(std::string picture, Vec2 size, Color color = {}, int order = 0)
        : picture(std::move(picture)), size(size), color(color), order(order) {}

    std::string picture;  // resource name, e.g. "Tile/tile_04"; empty draws a plain rectangle
    Vec2 size{1, 1};
    Color color{};
    // Multiplies the colour's red, green and blue when drawn: with 2, a tint of 0.5 shows the
    // picture as drawn and 0.8 brightens it (a drawn colour above 1 lightens the picture).
    float tintScale = 1;
    int order = 0;
    bool visible = true;
    ImageEffect effect;
};

}  // namespace rt
