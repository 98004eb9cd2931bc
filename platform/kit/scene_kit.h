// The building blocks every scene is made of: world sprites and templates, and interface
// objects (rectangles, labels, buttons, full-screen covers) placed on a canvas. Scenes are
// built in code with these, the way a scene editor would lay them out.
#pragma once

#include <functional>
#include <string>

#include "platform/base/math.h"

namespace rt {

class Object;
class Runtime;

namespace kit {

// A template (inactive, outside the scene) carrying one sprite.
Object& spriteTemplate(Runtime& rt, const std::string& name, const std::string& picture, Vec2 size,
                       int order, Color color = {});

// A template (inactive, outside the scene) of an interface rectangle of `size`.
Object& uiTemplate(Runtime& rt, const std::string& name, Vec2 size);

// The scene's main camera ("Main Camera", tagged "MainCamera") looking at the origin.
Object& mainCamera(Runtime& rt, float orthoSize);

// The screen-sized canvas that interface objects hang from.
Object& canvas(Runtime& rt, const std::string& name = "Canvas");

// An interface rectangle of `size`, anchored in its parent at `anchor` (0..1 on each axis) and
// moved by `at` from there.
Object& uiObject(Runtime& rt, const std::string& name, Object& parent, Vec2 size,
                 Vec2 anchor = {0.5f, 0.5f}, Vec2 at = {});

Object& label(Runtime& rt, const std::string& name, Object& parent, const std::string& text,
              float fontSize, Vec2 size, Vec2 anchor = {0.5f, 0.5f}, Vec2 at = {});

// An image that calls `onClick` when pressed and released on it; `icon`, when given, is drawn
// centred on it (56 x 56) as the child "<name>Icon" and lets presses through to the button.
Object& button(Runtime& rt, const std::string& name, Object& parent, const std::string& picture,
               Color tint, Vec2 size, Vec2 anchor, Vec2 at, std::function<void()> onClick,
               const std::string& icon = {});

// A single-line text field: a picture with an InputField holding `text`, shown on its child
// label "Text" (see InputFieldView).
Object& inputField(Runtime& rt, const std::string& name, Object& parent, const std::string& picture,
                   Vec2 size, Vec2 anchor, Vec2 at, const std::string& text, float fontSize);

// An image covering the whole canvas on every screen shape (a fade, a dimmer, an input blocker;
// a picture keeps the design's proportions and is cut where the screen is narrower). A picture
// drawn with room to spare round the design gives its size, `pictureSize`, in canvas units: it
// is drawn at that size, centred, on every screen it covers so (see UiRect).
Object& fullScreen(Runtime& rt, const std::string& name, Object& canvas, const std::string& picture,
                   Color color, Vec2 pictureSize = {});

}  // namespace kit
}  // namespace rt
