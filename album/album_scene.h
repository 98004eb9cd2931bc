#pragma once
#include <functional>

namespace play {
struct PlayContext;
}
namespace rt {
class Runtime;
}

namespace album {

using PuzzleBuilder = std::function<void(rt::Runtime&, const play::PlayContext&)>;

// Registers the scene "Album" (the pages turned to colour) and "Replay" (a stage of the album
// played again without the game's progress, built by `buildPuzzle`).
void registerAlbumScenes(rt::Runtime& runtime, PuzzleBuilder buildPuzzle);

// How a replay is played: the album's stage in its page's mode, keeping only its records, back
// to the album without an advert.
play::PlayContext replayContext(rt::Runtime& runtime);

}  // namespace album
