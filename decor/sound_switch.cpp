#include "decor/sound_switch.h"

#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "progress/keys.h"

namespace decor {

bool soundOn(const rt::Settings& settings) {
    return settings.getInt(progress::kSoundKey, progress::kAbsentSound) != 0;
}

void applySound(rt::Runtime& runtime) {
    runtime.audio().setMasterVolume(soundOn(runtime.settings()) ? 1.0f : 0.0f);
}

void setSound(rt::Runtime& runtime, bool on) {
    runtime.audio().setMasterVolume(on ? 1.0f : 0.0f);
    runtime.settings().setInt(progress::kSoundKey, on ? 1 : 0);
    runtime.settings().save();
}

bool switchSound(rt::Runtime& runtime) {
    const bool on = !soundOn(runtime.settings());
    setSound(runtime, on);
    return on;
}

}  // namespace decor
