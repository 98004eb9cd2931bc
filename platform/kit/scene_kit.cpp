/*
 * Builds scene objects in code by creating an object through the runtime and attaching components
 * to it. The interface helpers build on one another: labels, buttons, text fields and covers start
 * from uiObject, which supplies the UiRect and the place in the parent, and then add their own
 * parts. Where an object must match the screen, fitToScreen is called once its UiRect exists.
 */
#include "platform/kit/scene_kit.h"

#include "platform/core/runtime.h"
#include "platform/core/screen_layout.h"
#include "platform/scene/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/sprite.h"
#include "platform/ui/input_field_view.h"
#include "platform/ui/ui.h"

namespace rt::kit {

Object& spriteTemplate(Runtime& rt, const std::string& name, const std::string& picture, Vec2 size,
                       int order, Color color) {
    Object& t = rt.createTemplate(name);
    t.add<Sprite>(picture, size, color, order);
    return t;
}

Object& uiTemplate(Runtime& rt, const std::string& name, Vec2 size) {
    Object& t = rt.createTemplate(name);
    t.add<UiRect>(size);
    return t;
}

Object& mainCamera(Runtime& rt, float orthoSize) {
    Object& cam = rt.create("Main Camera");
    cam.setTag("MainCamera");
    // The camera looks along +z, so standing at z -10 puts what lies at z 0 in front of it.
    // Camera::screenToWorld needs a depth of 10 to land on that plane.
    cam.setLocalPosition({0, 0, -10});
    cam.add<Camera>().orthoSize = orthoSize;
    return cam;
}

Object& canvas(Runtime& rt, const std::string& name) {
    Object& c = rt.create(name);
    c.add<Canvas>();
    c.add<UiRect>();
    fitToScreen(c, rt.screen());
    return c;
}

Object& uiObject(Runtime& rt, const std::string& name, Object& parent, Vec2 size, Vec2 anchor,
                 Vec2 at) {
    Object& o = rt.create(name, &parent);
    o.add<UiRect>(size, anchor);
    // This is an offset from the anchor point, which Object::localMatrix adds: in a plain panel,
    // anchor {0.5, 0} with `at` {0, 40} lies 40 units above the middle of the bottom edge.
    o.setLocalPosition({at.x, at.y, 0});
    return o;
}

Object& label(Runtime& rt, const std::string& name, Object& parent, const std::string& text,
              float fontSize, Vec2 size, Vec2 anchor, Vec2 at) {
    Object& o = uiObject(rt, name, parent, size, anchor, at);
    o.add<Label>(text, fontSize);
    return o;
}

Object& button(Runtime& rt, const std::string& name, Object& parent, const std::string& picture,
               Color tint, Vec2 size, Vec2 anchor, Vec2 at, std::function<void()> onClick,
               const std::string& icon) {
    Object& o = uiObject(rt, name, parent, size, anchor, at);
    o.add<Image>(picture, tint);
    o.add<Button>(std::move(onClick));
    if (!icon.empty()) {
        Object& mark = uiObject(rt, name + "Icon", o, {56, 56});
        // The icon lies over the button's own image, so as a raycast target it would take the
        // press itself.
        mark.add<Image>(icon).raycastTarget = false;
    }
    return o;
}

Object& inputField(Runtime& rt, const std::string& name, Object& parent, const std::string& picture,
                   Vec2 size, Vec2 anchor, Vec2 at, const std::string& text, float fontSize) {
    Object& o = uiObject(rt, name, parent, size, anchor, at);
    o.add<Image>(picture);
    o.add<InputField>().text = text;
    o.add<InputFieldView>();
    // Field and label are given the same text, so they agree from the start.
    label(rt, "Text", o, text, fontSize, size);
    return o;
}

Object& fullScreen(Runtime& rt, const std::string& name, Object& canvas, const std::string& picture,
                   Color color, Vec2 pictureSize) {
    // The canvas must already have a UiRect, as its size is read without a check.
    Object& o = uiObject(rt, name, canvas, canvas.uiRect()->size);
    // A picture is drawn for the design's shape (or round it) and covers the screen in its
    // proportions.
    o.uiRect()->fill = picture.empty() ? UiRect::Fill::Stretch : UiRect::Fill::Cover;
    o.uiRect()->coverSize = pictureSize;
    fitToScreen(o, rt.screen());
    o.add<Image>(picture, color);
    return o;
}

}  // namespace rt::kit
