/*
 * Keeps the audio volumes and the stored sound settings in step. The two setters change the audio
 * first, then store the value and save; applySound goes the other way, from the settings to the
 * audio. The switch drives only the master volume, so turning sound off leaves both percentages
 * alone and turning it on brings them back.
 */
#include "decor/sound_switch.h"

#include <algorithm>

#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "progress/keys.h"

namespace decor {

namespace {
// Both callers pass a percentage already clamped to 0-100, so 35 becomes 0.35 and the audio gets
// nothing above 1.
void applyVolume(rt::Runtime& runtime, Volume which, int percent) {
    const float v = static_cast<float>(percent) / 100.0f;
    if (which == Volume::Music)
        runtime.audio().setMusicVolume(v);
    else
        runtime.audio().setEffectsVolume(v);
}
}  // namespace

bool soundOn(const rt::Settings& settings) {
    return settings.getInt(progress::kSoundKey, progress::kAbsentSound) != 0;
}

void applySound(rt::Runtime& runtime) {
    runtime.audio().setMasterVolume(soundOn(runtime.settings()) ? 1.0f : 0.0f);
    for (Volume which : {Volume::Music, Volume::Effects})
        applyVolume(runtime, which, volumePercent(runtime.settings(), which));
}

void setSound(rt::Runtime& runtime, bool on) {
    runtime.audio().setMasterVolume(on ? 1.0f : 0.0f);
    runtime.settings().setInt(progress::kSoundKey, on ? 1 : 0);
    runtime.settings().save();
}

// Flips what is stored, not what is audible; a switch never set counts as kAbsentSound.
bool switchSound(rt::Runtime& runtime) {
    const bool on = !soundOn(runtime.settings());
    setSound(runtime, on);
    return on;
}

int volumePercent(const rt::Settings& settings, Volume which) {
    const int32_t stored =
        which == Volume::Music
            ? settings.getInt(progress::kMusicVolumeKey, progress::kAbsentMusicVolume)
            : settings.getInt(progress::kEffectsVolumeKey, progress::kAbsentEffectsVolume);
    return std::clamp<int>(stored, 0, 100);
}

void setVolume(rt::Runtime& runtime, Volume which, int percent) {
    percent = std::clamp(percent, 0, 100);
    applyVolume(runtime, which, percent);
    runtime.settings().setInt(
        which == Volume::Music ? progress::kMusicVolumeKey : progress::kEffectsVolumeKey, percent);
    runtime.settings().save();
}

}  // namespace decor
