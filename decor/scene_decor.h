// Music and decorations that the game's scenes carry.
#pragma once
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace rt {
class Object;
class Runtime;
}  // namespace rt

namespace decor {

// The game's music loops: the turning mode's, the exchange mode's, and the bright title loop
// for the random mode.
inline constexpr const char* kTurnMusic = "Sound/bgm_turn";
inline constexpr const char* kExchangeMusic = "Sound/bgm_exchange";
inline constexpr const char* kRandomMusic = "Sound/bgm_title";

// An object "BGMManager" that plays the current mode's loop from the scene's first frame.
rt::Object& addSceneMusic(rt::Runtime& runtime);

// Bubbles bobbing up and down over the main camera's view, drawn at `order` (world sprites that
// take no input). Their places follow a fixed pattern, so the shared random source stays the
// game's: a seed plays the same boards with or without them.
void addBubbles(rt::Runtime& runtime, int count, int order);

// A little whale swimming to and fro across the view at height y.
rt::Object& addSwimmingWhale(rt::Runtime& runtime, float y, int pattern, int colour, int order);

// Pale sea colours for a camera background that changes with every visit.
const std::vector<rt::Color>& backgroundColours();
// A "RandomColor" on the main camera, drawing from backgroundColours().
void addBackgroundColours(rt::Runtime& runtime);

// Adds music and decorations to every registered scene of the game that carries them: the
// puzzle and the numbered level scenes (music, bubbles and a whale behind the board), and the
// title, select and legacy menu scenes. Call it once every scene is registered.
void decorateScenes(rt::Runtime& runtime);

}  // namespace decor
