#pragma once
#include "puzzle/play_context.h"

namespace rt {
class Runtime;
}

// Builds the puzzle scene: camera, templates, the GameController and the interface. The context
// says what a clear records and where the ways back lead: the game's own stages by default.
void buildPuzzleScene(rt::Runtime& runtime, const play::PlayContext& context = {});

// Registers the scene "Puzzle" (camera, templates, the GameController and the interface) and
// the sparkle template "sparkPrefab".
void registerPuzzleScene(rt::Runtime& runtime);
