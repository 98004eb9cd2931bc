#pragma once
#include <string>

#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/effects.h"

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
    // A background: drawn scaled up in its proportions until it covers the main camera's whole
    // view, whatever the screen's shape (`size` is its size on the design's shape, or larger for
    // a picture drawn with room to spare round the design, never drawn smaller).
    bool coversView = false;
    ImageEffect effect;
};

// Draws its object, with every sprite under it, lifted off the board while `amount` is above 0
// (an object carried by the pointer): up to `scale` times larger about the object's centre,
// `orderBoost` drawing orders above where it stood, over a drop shadow that grows and falls
// away as it rises. Drawing only: transforms, hit areas and sizes stay as they are.
class Lift : public Cloneable<Lift> {
  public:
    float amount = 0;  // 0 on the board .. 1 fully lifted
    float scale = 1.08f;
    int orderBoost = 100;
    std::string shadow;           // the shadow's picture; empty: no shadow
    Vec2 shadowSize{1, 1};        // on the board
    Vec3 shadowOffset{0, -1, 0};  // fully lifted, from the object's centre
    Color shadowColor{1, 1, 1, 0.6f};
};

}  // namespace rt
