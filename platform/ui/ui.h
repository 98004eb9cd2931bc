#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/canvas.h"
#include "platform/scene/component.h"
#include "platform/scene/effects.h"
#include "platform/scene/ui_rect.h"

namespace rt {

class Object;

// The pointer as a widget sees it while it holds a gesture, in UI units (canvas centre at 0, 0).
struct PointerGesture {
    Vec2 position;           // now
    Vec2 start;              // where the press began
    Vec2 delta;              // since the previous event of this gesture
    Object* over = nullptr;  // the UI object under the pointer now (nullptr: none)
};

// A UI component that handles the pointer itself. On a press the runtime offers the gesture to
// the handlers of the object under the pointer, then to those of its parents, and the first that
// takes it receives every later move and the release. While the press is held, a handler above
// the holder may claim the gesture as a drag (a scroll view does once the pointer has travelled
// along its axis); the holder is then cancelled and the claimer continues it.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    // Returns whether this handler takes the gesture.
    virtual bool onPress(const PointerGesture&) { return false; }
    virtual void onMove(const PointerGesture&) {}
    virtual void onRelease(const PointerGesture&) {}
    // Asked of the holder's ancestors on every move: whether to take the gesture over as a drag.
    virtual bool claimDrag(const PointerGesture&) { return false; }
    // Called on the handler that claimed the gesture, right after the holder's cancel.
    virtual void onClaim(const PointerGesture&) {}
    // The gesture was taken over by another handler, or its object went inactive.
    virtual void onCancel() {}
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
class Button : public Cloneable<Button>, public PointerHandler {
  public:
    Button() = default;
    explicit Button(std::function<void()> onClick) : onClick(std::move(onClick)) {}
    bool interactable = true;
    // Drawn greyed, with everything on it, while it cannot be pressed; a button that shows its
    // own locked look turns this off.
    bool greyWhenDisabled = true;
    std::function<void()> onClick;
    bool pressed = false;  // held down right now
    // Pressed by a key: calls onClick while interactable.
    void click();

    bool onPress(const PointerGesture&) override;
    void onRelease(const PointerGesture& g) override;
    void onCancel() override { pressed = false; }
};

// Multiplies the opacity of everything below it; can switch off input for its subtree.
class CanvasGroup : public Cloneable<CanvasGroup> {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Follows the pointer along its width while pressed.
class Slider : public Cloneable<Slider>, public PointerHandler {
  public:
    float minValue = 0, maxValue = 1, value = 0;
    bool interactable = true;
    std::function<void(float)> onValueChanged;
    void set(float v);  // clamps, notifies on change

    bool onPress(const PointerGesture& g) override;
    void onMove(const PointerGesture& g) override;

  private:
    void follow(Vec2 point);
};

// Flips when pressed and released over it.
class Toggle : public Cloneable<Toggle>, public PointerHandler {
  public:
    bool isOn = false;
    bool interactable = true;
    std::function<void(bool)> onValueChanged;
    void set(bool on);  // notifies on change

    bool onPress(const PointerGesture&) override { return true; }
    void onRelease(const PointerGesture& g) override;
};

// Single-line text entry. A press on it gives it the focus, a press anywhere else takes the
// focus away (onEndEdit); typed text arrives through the backend and goes to the focused field.
class InputField : public Cloneable<InputField>, public PointerHandler {
  public:
    std::string text;
    size_t characterLimit = 64;
    bool interactable = true;
    bool focused = false;
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;
    void set(std::string value);  // applies the limit, notifies on change
    // Typing at the end of the text: appends (up to the limit), or takes the last character away.
    void type(std::string_view typed) { set(text + std::string(typed)); }
    void erase();

    // The press is the field's own (the runtime moves the focus to it before handing it over).
    bool onPress(const PointerGesture&) override { return true; }
};

// A viewport that shows part of its `content` object; dragging moves the content. The normalised
// position is 0 at the left/bottom end and 1 at the right/top end. A press on the view, or on a
// button inside it, becomes a drag once the pointer has moved `dragThreshold` UI units along a
// scrolling axis (the button's press is then cancelled: a drag is not a click).
class ScrollView : public Cloneable<ScrollView, Behaviour>, public PointerHandler {
  public:
    Object* content = nullptr;  // a child whose UiRect is larger than the view
    bool horizontal = true;
    bool vertical = false;
    bool dragging = false;
    float dragThreshold = 8;
    std::function<void()> onBeginDrag;
    std::function<void()> onEndDrag;
    std::function<void(Vec2)> onValueChanged;
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    // Moves the content by a pointer delta (UI units), within its bounds.
    void dragBy(Vec2 delta);

    bool onPress(const PointerGesture&) override { return true; }
    void onMove(const PointerGesture& g) override;
    void onRelease(const PointerGesture& g) override;
    bool claimDrag(const PointerGesture& g) override { return pastThreshold(g); }
    void onClaim(const PointerGesture& g) override { beginDrag(g); }
    void onCancel() override;

  protected:
    // A drag starts and ends; a scroller that snaps to pages adds its own handling here.
    virtual void beginDrag(const PointerGesture& g);
    virtual void endDrag(const PointerGesture& g);

  private:
    bool pastThreshold(const PointerGesture& g) const;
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
