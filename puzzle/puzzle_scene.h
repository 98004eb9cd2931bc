#pragma once

namespace rt {
class Runtime;
}

// Registers the scene "Puzzle" (camera, templates, the GameController and the interface) and
// the sparkle template "sparkPrefab".
void registerPuzzleScene(rt::Runtime& runtime);
