#pragma once

namespace rt {
class Runtime;
class Settings;
}  // namespace rt

// The player's sound settings: the switch for music and effects together, remembered under
// "sound" (1 on, 0 off), and under it a volume each for music and effects, in percent, under
// "MUSICVOLUME" and "EFFECTSVOLUME" (0-100, 100 when never set).
namespace decor {

bool soundOn(const rt::Settings& settings);
// Sets the master, music and effects volumes from what is remembered (at start-up).
void applySound(rt::Runtime& runtime);
// Turns sound on or off, remembers it and writes it to disk at once.
void setSound(rt::Runtime& runtime, bool on);
// Flips the switch; returns whether sound is on now.
bool switchSound(rt::Runtime& runtime);

enum class Volume { Music, Effects };
// The remembered volume in percent; a stored value outside 0-100 reads as the nearest end.
int volumePercent(const rt::Settings& settings, Volume which);
// Applies a volume (clamped to 0-100), remembers it and writes it to disk at once.
void setVolume(rt::Runtime& runtime, Volume which, int percent);

}  // namespace decor
