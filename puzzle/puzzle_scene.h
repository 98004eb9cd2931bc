#pragma once

namespace rt {
class Runtime;
}

// Builds the puzzle scene: camera, templates, the GameController and the interface.
void buildPuzzleScene(rt::Runtime& runtime);

// Registers the scene "Puzzle" (camera, templates, the GameController and the interface) and
// the sparkle template "sparkPrefab".
void registerPuzzleScene(rt::Runtime& runtime);
