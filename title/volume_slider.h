#pragma once
#include <string>

#include "decor/sound_switch.h"
#include "platform/scene/behaviour.h"

namespace rt {
class Object;
class Runtime;
class Slider;
}  // namespace rt

namespace title {

// A volume row of the settings panel: a slider from 0 to 100 % that shows the remembered
// volume when the title starts and applies and remembers every whole percent it is dragged to.
class VolumeSlider : public rt::Cloneable<VolumeSlider, rt::Behaviour> {
  public:
    static constexpr float kWidth = 210;

    decor::Volume which = decor::Volume::Music;
    rt::Slider* slider = nullptr;
    rt::Object* fill = nullptr;     // the part of the track up to the value
    rt::Object* knob = nullptr;     // the handle, at the value
    rt::Object* percent = nullptr;  // label: "80%"

    void onEnable() override;
    // Moves the slider to `value` (0-100): applies the volume and remembers it.
    void SetVolume(float value);

  private:
    void show(int percentValue);
};

// The row "<name>Name" (its label) and "<name>Slider" (the slider, with its track, fill, knob
// and percent label) on `card`, centred at height `y`.
VolumeSlider& buildVolumeSlider(rt::Runtime& rt, rt::Object& card, const std::string& name,
                                const std::string& text, decor::Volume which, float y);

}  // namespace title
