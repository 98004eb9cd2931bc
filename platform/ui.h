#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/effects.h"
#include "platform/math.h"

namespace rt {

class Object;

// UI objects live under a Canvas and are laid out in UI units on the portrait reference canvas
// (640 wide, as high as the screen's aspect gives). A UI object's position is the offset of its
// centre from its anchor point, the anchor being a point of the parent's rectangle in 0..1
// (0.5, 0.5 = the parent's centre). A Canvas fills the screen; its centre is UI point (0, 0).
class UiRect : public Cloneable<UiRect> {
  public:
    UiRect() = default;
    explicit UiRect(Vec2 size, Vec2 anchor = {0.5f, 0.5f}) : size(size), anchor(anchor) {}
    Vec2 size{100, 100};
    Vec2 anchor{0.5f, 0.5f};
    // The rectangle in UI space after the object's transform (axis-aligned bounds).
    struct Rect {
        float x, y, w, h;  // bottom-left corner and size
        bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    };
    Rect worldRect() const;
};

class Canvas : public Cloneable<Canvas> {
  public:
    int sortOrder = 0;  // canvases draw in ascending order, above the world
};

class Image : public Cloneable<Image> {
  public:
    Image() = default;
    explicit Image(std::string picture, Color color = {})
        : picture(std::move(picture)), color(color) {}
    std::string picture;  // empty: a plain rectangle of the colour
    Color color{};
    bool enabled = true;        // a disabled image is neither drawn nor takes the pointer
    bool raycastTarget = true;  // takes the pointer (blocks what lies below)
    ImageEffect effect;
};

class Label : public Cloneable<Label> {
  public:
    enum class Align { Left, Center, Right };
    Label() = default;
    explicit Label(std::string text, float fontSize = 32, Color color = {0.2f, 0.2f, 0.3f, 1})
        : text(std::move(text)), fontSize(fontSize), color(color) {}
    std::string text;  // UTF-8; "\n" breaks lines
    float fontSize = 32;
    Color color{0.2f, 0.2f, 0.3f, 1};
    Align align = Align::Center;
    bool bold = false;
};

// Calls onClick when pressed and released over it while interactable (and every CanvasGroup
// above it is interactable).
class Button : public Cloneable<Button> {
  public:
    Button() = default;
    explicit Button(std::function<void()> onClick) : onClick(std::move(onClick)) {}
    bool interactable = true;
    std::function<void()> onClick;
    bool pressed = false;  // held down right now
};

// Multiplies the opacity of everything below it; can switch off input for its subtree.
class CanvasGroup : public Cloneable<CanvasGroup> {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class Slider : public Cloneable<Slider> {
  public:
    float minValue = 0, maxValue = 1, value = 0;
    bool interactable = true;
    std::function<void(float)> onValueChanged;
    void set(float v);  // clamps, notifies on change
};

class Toggle : public Cloneable<Toggle> {
  public:
    bool isOn = false;
    bool interactable = true;
    std::function<void(bool)> onValueChanged;
    void set(bool on);  // notifies on change
};

// Single-line text entry. Focus comes with a press; typed text arrives through the backend.
class InputField : public Cloneable<InputField> {
  public:
    std::string text;
    size_t characterLimit = 64;
    bool interactable = true;
    bool focused = false;
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;
    void set(std::string value);  // applies the limit, notifies on change
};

// A viewport that shows part of its `content` object; dragging moves the content. The normalised
// position is 0 at the left/bottom end and 1 at the right/top end.
class ScrollView : public Cloneable<ScrollView> {
  public:
    Object* content = nullptr;  // a child whose UiRect is larger than the view
    bool horizontal = true;
    bool vertical = false;
    bool dragging = false;
    std::function<void()> onBeginDrag;
    std::function<void()> onEndDrag;
    std::function<void(Vec2)> onValueChanged;
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    // Moves the content by a pointer delta (UI units), within its bounds.
    void dragBy(Vec2 delta);
};

// Colours at positions 0..1, evaluated by linear interpolation between neighbouring keys.
struct ColorGradient {
    struct Key {
        float t;
        Color color;
    };
    std::vector<Key> keys;
    Color evaluate(float t) const;
};

// Opacity an object receives from the CanvasGroups above it.
float groupAlpha(const Object& object);
// Whether the CanvasGroups above it let input through.
bool groupInteractable(const Object& object);

}  // namespace rt
