#pragma once
#include <functional>

#include "puzzle/play_context.h"

namespace rt {
class Runtime;
}

namespace legacy {

// How many levels there are: one per stage of the stage list (blank lines at its end aside).
int levelCount(rt::Runtime& runtime);

// The way a level is played: the puzzle without the game's progress (no pending clear, so
// the select screen melts nothing), raising "lastLevel", keeping its best times under keys of
// its own ("LEVELBEST" + stage + "_1") and going back to the menu.
play::PlayContext levelContext();

// Registers the level scenes "1" … "count", in this order: level k plays stage k − 1 in the
// turning mode. Each stores "GAMEMODE" and "STAGENO" as the select screen does before the puzzle
// loads, then builds the puzzle with `buildPuzzle` in the level's context. Register them right
// after the puzzle scene: level k must stand at index k of the scene list, as the menu's
// first-play path loads the newest level by index and the puzzle stores the index + 1 of the
// level it clears.
void registerLevelScenes(
    rt::Runtime& runtime, int count,
    const std::function<void(rt::Runtime&, const play::PlayContext&)>& buildPuzzle);

// Registers the scene "Menu": the level menu over every level scene registered before it.
void registerMenuScene(rt::Runtime& runtime);

}  // namespace legacy
