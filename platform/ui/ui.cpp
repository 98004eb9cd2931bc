/*
 * Turns pointer gestures into widget state: a handler works out the new value and passes it to a
 * setter or drag step, which stores it before notifying. The slider, toggle and text setters stay
 * silent when nothing changes, while scrolling notifies on each call that has content. Scrolling
 * rests on one measure, how far the scaled content exceeds its view. The group functions walk from
 * an object up through its parents.
 */
#include "platform/ui/ui.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/object.h"

namespace rt {

bool Button::onPress(const PointerGesture&) {
    // Taken even when not interactable, so the press does not pass on to a parent; click() decides
    // at release whether it counts.
    pressed = true;
    return true;
}

void Button::onRelease(const PointerGesture& g) {
    pressed = false;
    Object& self = object();
    // The pointer may be over a child, such as a label on the button, and still count.
    const bool over = g.over && (g.over == &self || g.over->isDescendantOf(&self));
    if (over) click();
}

void Button::click() {
    Object& self = object();
    if (!interactable || !groupInteractable(self) || !onClick) return;
    // The handler may destroy the button: hold the function while it runs, then give it back
    // (unless the handler set a new one).
    auto click = std::move(onClick);
    onClick = nullptr;
    const auto alive = self.weak();
    click();
    if (!alive.expired() && !onClick) onClick = std::move(click);
}

bool Slider::onPress(const PointerGesture& g) {
    if (!interactable) return false;
    follow(g.position);
    return true;
}

void Slider::onMove(const PointerGesture& g) {
    if (interactable) follow(g.position);
}

void Slider::follow(Vec2 point) {
    // A track starting at x -100 and 200 wide puts point 0 at 0.5, which is 5 in a 0..10 range.
    // The width is floored at 1 so that an empty rectangle cannot divide by zero.
    const auto r = object().uiRect()->worldRect();
    set(lerp(minValue, maxValue, clamp01((point.x - r.x) / std::max(r.w, 1.0f))));
}

void Toggle::onRelease(const PointerGesture& g) {
    Object& self = object();
    if (interactable && g.over && (g.over == &self || g.over->isDescendantOf(&self))) set(!isOn);
}

void Slider::set(float v) {
    // The bounds are ordered first because std::clamp needs low <= high, and minValue may be the
    // larger for a reversed slider.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (v == value) return;
    value = v;
    if (onValueChanged) onValueChanged(value);
}

void Toggle::set(bool on) {
    if (on == isOn) return;
    isOn = on;
    if (onValueChanged) onValueChanged(isOn);
}

void InputField::set(std::string v) {
    // Cut at the limit without splitting a UTF-8 sequence.
    size_t count = 0, i = 0;
    while (i < v.size() && count < characterLimit) {
        const unsigned char c = static_cast<unsigned char>(v[i]);
        // The lead byte gives the sequence length: "é" starts with 0xC3, so i moves by 2 while
        // count rises by 1. The limit is thus in code points, not bytes.
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++count;
    }
    // A sequence cut short at the end of the input can carry i past the size.
    v.resize(std::min(i, v.size()));
    if (v == text) return;
    text = std::move(v);
    if (onValueChanged) onValueChanged(text);
}

void InputField::erase() {
    size_t end = text.size();
    // Back over UTF-8 continuation bytes to the start of the last character.
    while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80) --end;
    // Drops the lead byte, or a plain ASCII character: "aé" goes from 3 bytes to 2 above, then to
    // 1 here.
    if (end > 0) --end;
    set(text.substr(0, end));
}

namespace {
struct ScrollGeometry {
    float viewW, viewH, slackX, slackY;  // how far the content can move on each axis
};
ScrollGeometry geometry(const ScrollView& sv) {
    const UiRect* view = sv.object().uiRect();
    const UiRect* content = sv.content ? sv.content->uiRect() : nullptr;
    // Without both rectangles the slack is zero, which pins the content to 0 on each scrolling
    // axis.
    if (!view || !content) return {0, 0, 0, 0};
    const Vec3 s = sv.content->localScale();
    return {view->size.x, view->size.y, std::max(0.0f, content->size.x * s.x - view->size.x),
            std::max(0.0f, content->size.y * s.y - view->size.y)};
}
}  // namespace

// The content sits centred on the view at (0.5, 0.5); at 0 its left (bottom) edge meets the
// view's left (bottom) edge, at 1 its right (top) edge meets the view's right (top) edge.
Vec2 ScrollView::normalizedPosition() const {
    if (!content) return {};
    const ScrollGeometry g = geometry(*this);
    const Vec3 p = content->localPosition();
    // Content 300 wide in a view of 100 has slack 200; at x 100 the left edges meet and the result
    // is 0, at x -100 it is 1.
    auto norm = [](float pos, float slack) { return slack <= 0 ? 0.0f : 0.5f - pos / slack; };
    return {norm(p.x, g.slackX), norm(p.y, g.slackY)};
}

void ScrollView::setNormalizedPosition(Vec2 n) {
    if (!content) return;
    const ScrollGeometry g = geometry(*this);
    Vec3 p = content->localPosition();
    // The inverse of normalizedPosition(); an axis that does not scroll keeps its position.
    if (horizontal) p.x = (0.5f - clamp01(n.x)) * g.slackX;
    if (vertical) p.y = (0.5f - clamp01(n.y)) * g.slackY;
    content->setLocalPosition(p);
    if (onValueChanged) onValueChanged(normalizedPosition());
}

void ScrollView::dragBy(Vec2 delta) {
    if (!content) return;
    const ScrollGeometry g = geometry(*this);
    Vec3 p = content->localPosition();
    if (horizontal) p.x = std::clamp(p.x + delta.x, -g.slackX / 2, g.slackX / 2);
    if (vertical) p.y = std::clamp(p.y + delta.y, -g.slackY / 2, g.slackY / 2);
    content->setLocalPosition(p);
    if (onValueChanged) onValueChanged(normalizedPosition());
}

bool ScrollView::pastThreshold(const PointerGesture& g) const {
    const Vec2 d = g.position - g.start;
    return (horizontal && std::abs(d.x) > dragThreshold) ||
           (vertical && std::abs(d.y) > dragThreshold);
}

void ScrollView::onMove(const PointerGesture& g) {
    // The event that crosses the threshold also moves the content, by its own delta only.
    if (!dragging && pastThreshold(g)) beginDrag(g);
    if (!dragging) return;
    // The content follows the finger: a pointer delta in canvas units is undone by the scale
    // the view is drawn at.
    const Vec3 s = object().lossyScale();
    dragBy({s.x != 0 ? g.delta.x / s.x : 0, s.y != 0 ? g.delta.y / s.y : 0});
}

void ScrollView::onRelease(const PointerGesture& g) {
    if (dragging) endDrag(g);
}

void ScrollView::onCancel() {
    // There is no pointer on a cancel, so an endDrag override gets an empty gesture here.
    if (dragging) endDrag({});
}

void ScrollView::beginDrag(const PointerGesture&) {
    dragging = true;
    if (onBeginDrag) onBeginDrag();
}

void ScrollView::endDrag(const PointerGesture&) {
    dragging = false;
    if (onEndDrag) onEndDrag();
}

Color ColorGradient::evaluate(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().t) return keys.front().color;
    // Keys must be in ascending order of t. Two keys at 0.5 make a hard step: t 0.5 gives the
    // first one's colour, anything just above starts from the second's.
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].t) {
            const float span = keys[i].t - keys[i - 1].t;
            return lerp(keys[i - 1].color, keys[i].color,
                        span <= 0 ? 1 : (t - keys[i - 1].t) / span);
        }
    return keys.back().color;
}

float groupAlpha(const Object& object) {
    float a = 1;
    // Starts at the object itself, so its own group counts too; two nested groups of 0.5 give
    // 0.25.
    for (const Object* o = &object; o; o = o->parent())
        if (const CanvasGroup* g = o->get<CanvasGroup>()) a *= g->alpha;
    return a;
}

bool groupInteractable(const Object& object) {
    for (const Object* o = &object; o; o = o->parent())
        if (const CanvasGroup* g = o->get<CanvasGroup>(); g && !g->interactable) return false;
    return true;
}

}  // namespace rt
