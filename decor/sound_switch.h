#pragma once

namespace rt {
class Runtime;
class Settings;
}  // namespace rt

// The player's sound switch: music and effects on or off, remembered under "sound" (1 on, 0 off).
namespace decor {

bool soundOn(const rt::Settings& settings);
// Sets the master volume from the remembered switch (at start-up).
void applySound(rt::Runtime& runtime);
// Turns sound on or off, remembers it and writes it to disk at once.
void setSound(rt::Runtime& runtime, bool on);
// Flips the switch; returns whether sound is on now.
bool switchSound(rt::Runtime& runtime);

}  // namespace decor
