/*
 * Builds one volume row and keeps three things in step: the stored percentage, the slider's value
 * and the drawn fill, knob and label. A drag reaches SetVolume through the slider's change
 * handler, which stores a changed whole percent and then redraws from the store. Enabling the row
 * goes the other way, from the store to the slider, with the handler taken off meanwhile. The
 * builder creates the pictures first, then wires the fields and the handler, and finally asks for
 * the first display.
 */
#include "title/volume_slider.h"

#include <cmath>

#include "platform/core/runtime.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"
#include "title/palette.h"

namespace title {

namespace {
constexpr rt::Color kTrack{0.78f, 0.8f, 0.86f, 1};
constexpr rt::Color kFill = palette::kGreen;
constexpr rt::Color kKnob = palette::kWhite;
constexpr float kTrackHeight = 16;
constexpr float kKnobSize = 40;
constexpr float kTouchHeight = 56;  // the slider takes presses a finger's height around its track

// A picture that only shows: presses go through to the slider under it.
rt::Object& shape(rt::Runtime& rt, const std::string& name, rt::Object& parent, rt::Vec2 size,
                  rt::Vec2 anchor, rt::Vec2 at, const std::string& picture, rt::Color color) {
    rt::Object& o = rt::kit::uiObject(rt, name, parent, size, anchor, at);
    o.add<rt::Image>(picture, color).raycastTarget = false;
    return o;
}
}  // namespace

void VolumeSlider::onEnable() {
    // The field is null until buildVolumeSlider has wired the row, so an earlier call does
    // nothing.
    if (!slider) return;
    // Shown as remembered, without writing it back.
    const int stored = decor::volumePercent(runtime().settings(), which);
    // The handler is moved out while the value is set, so that set cannot call SetVolume, and is
    // put back afterwards. Without that last step, drags would no longer change the volume.
    auto changed = std::move(slider->onValueChanged);
    slider->set(static_cast<float>(stored));
    slider->onValueChanged = std::move(changed);
    show(stored);
}

void VolumeSlider::SetVolume(float value) {
    // The slider gives fractions while it is dragged: 79.6 becomes 80. Moves that stay within the
    // same whole percent skip setVolume, so a slow drag does not apply and store the same volume
    // again and again.
    const int whole = static_cast<int>(std::lround(value));
    if (whole != decor::volumePercent(runtime().settings(), which))
        decor::setVolume(runtime(), which, whole);
    // Shows what the store now holds, not the value asked for, so the row agrees with what a later
    // onEnable will read.
    show(decor::volumePercent(runtime().settings(), which));
}

void VolumeSlider::show(int percentValue) {
    const float share = static_cast<float>(percentValue) / 100.0f;
    if (fill) {
        // The fill is placed by its centre, so it moves by half its width to keep its left end at
        // the start of the track. At 80 % it is 168 wide with its centre at 84, and the knob
        // stands at 168.
        fill->uiRect()->size.x = kWidth * share;
        fill->setLocalPosition({kWidth * share / 2, 0, 0});
    }
    if (knob) knob->setLocalPosition({kWidth * share, 0, 0});
    if (percent)
        if (rt::Label* l = percent->get<rt::Label>()) l->text = std::to_string(percentValue) + "%";
}

VolumeSlider& buildVolumeSlider(rt::Runtime& rt, rt::Object& card, const std::string& name,
                                const std::string& text, decor::Volume which, float y) {
    const bool jp = rt.language() == rt::Language::Japanese;
    // From x = -220 to 220 of the card, inside its frame line: name, slider, percentage.
    rt::Object& caption = rt::kit::label(rt, name + "Name", card, text, jp ? 25 : 27, {116, 60},
                                         {0.5f, 0.5f}, {-162, y});
    caption.get<rt::Label>()->color = palette::kInk;
    caption.get<rt::Label>()->align = rt::Label::Align::Left;

    // With a width of 210 centred at 25, the slider spans -80 to 130. That leaves it clear of the
    // caption, which ends at -104, and of the percentage, which begins at 156.
    rt::Object& o = rt::kit::uiObject(rt, name + "Slider", card,
                                      {VolumeSlider::kWidth, kTouchHeight}, {0.5f, 0.5f}, {25, y});
    // The slider's own rectangle takes the presses; nothing of it is drawn.
    o.add<rt::Image>("", rt::Color{1, 1, 1, 0});
    rt::Slider& slider = o.add<rt::Slider>();
    slider.minValue = 0;
    slider.maxValue = 100;
    // The track is longer than the slider's travel by its own height, so it reaches 8 units past
    // the knob's centre at both 0 and 100 %.
    shape(rt, name + "Track", o, {VolumeSlider::kWidth + kTrackHeight, kTrackHeight}, {0.5f, 0.5f},
          {}, "UI/button", kTrack);
    rt::Object& fill =
        shape(rt, name + "Fill", o, {0, kTrackHeight}, {0, 0.5f}, {}, "UI/button", kFill);
    rt::Object& knob =
        shape(rt, name + "Knob", o, {kKnobSize, kKnobSize}, {0, 0.5f}, {}, "UI/button", kKnob);
    rt::Object& value =
        rt::kit::label(rt, name + "Percent", card, "", 26, {64, 60}, {0.5f, 0.5f}, {188, y});
    value.get<rt::Label>()->color = palette::kInk;

    VolumeSlider& v = o.add<VolumeSlider>();
    v.which = which;
    v.slider = &slider;
    v.fill = &fill;
    v.knob = &knob;
    v.percent = &value;
    // The handler keeps a reference to the row, which sits on the same object as the slider. It is
    // attached after the fields are set, since SetVolume draws through them.
    slider.onValueChanged = [&v](float value) { v.SetVolume(value); };
    // Called by hand because the fields were still null when the component was added; this fills
    // in the first value and label.
    v.onEnable();
    return v;
}

}  // namespace title
