#pragma once
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/effects.h"
#include "platform/ui/ui.h"

namespace rt {

class Object;
class Runtime;

// What a frame shows, in drawing order: the world seen by the main camera, then the UI canvases.
// Backends draw it; tests read it.
struct DrawItem {
    enum class Kind { Sprite, Image, Label } kind;
    const Object* object;
    const std::string* picture = nullptr;  // sprite and image
    const std::string* text = nullptr;     // label
    Color color;  // with the opacity of the CanvasGroups above; red, green, blue above 1 brighten
    Mat4 transform;  // maps the item's rectangle, centred on its origin, to world or UI space
    Vec2 size;       // the rectangle before the transform
    int order = 0;   // sprites: drawing order
    float fontSize = 0;
    Label::Align align = Label::Align::Center;
    bool bold = false;
    const ImageEffect* effect = nullptr;
};

struct DrawList {
    Color background{};
    Vec3 cameraPosition{};
    float pixelsPerUnit = 1;  // screen units per world unit
    float screenWidth = 640, screenHeight = 1136;
    std::vector<DrawItem> world;  // world space
    std::vector<DrawItem> ui;     // UI space: origin at the screen centre, y up
};

void collectDrawList(const Runtime& runtime, DrawList& out);

}  // namespace rt
