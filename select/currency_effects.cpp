/*
 * One behaviour hands a scale and fade to the tweens once at its start; the other recomputes a bar
 * from its slider every frame.
 */
#include "select/currency_effects.h"

#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"

namespace selection {

// The three fields must be set before this runs, as they are read once. The object is only faded
// here; removing it is left to whoever created it.
void FadeBurst::start() {
    rt::Object& self = object();
    self.setLocalScale({fromScale, fromScale, 1});
    runtime().tweens().scale(self, {toScale, toScale, 1}, life).setEase(rt::Ease::OutCubic);
    if (rt::Image* img = self.get<rt::Image>()) runtime().tweens().fade(*img, 0, life);
}

void MeterFill::update() {
    const rt::Slider* slider = object().get<rt::Slider>();
    rt::Object* fill = object().find("Fill");
    const rt::UiRect* track = object().uiRect();
    if (!slider || !fill || !fill->uiRect() || !track) return;
    const float span = slider->maxValue - slider->minValue;
    // An empty range shows an empty bar instead of dividing by zero.
    const float t = span > 0 ? rt::clamp01((slider->value - slider->minValue) / span) : 0;
    const float width = track->size.x * t;
    fill->uiRect()->size.x = width;
    // Moving by half the width keeps the left end still: a 440 track at 0.25 gives width 110 and x
    // 55.
    fill->setLocalPosition({width / 2, 0, 0});
}

}  // namespace selection
