/*
 * Holds the one table that ties each scene's name and help text to the function that registers it,
 * and hands it out as a read-only span. The help text in app/options.cpp is built from it, so an
 * entry added here shows up there as well.
 */
#include "app/scene_list.h"

#include "album/album_scene.h"
#include "app/demo_scene.h"
#include "generator/generator_scene.h"
#include "legacy/menu_scene.h"
#include "platform/core/runtime.h"
#include "puzzle/puzzle_scene.h"
#include "select/select_scene.h"
#include "title/title_scenes.h"

namespace {

// Fits the level registration, which also needs the level count and a scene builder, to the
// one-argument pointer in GameScene.
void registerLevels(rt::Runtime& runtime) {
    legacy::registerLevelScenes(runtime, legacy::levelCount(runtime), buildPuzzleScene);
}

void registerAlbum(rt::Runtime& runtime) {
    album::registerAlbumScenes(runtime, buildPuzzleScene);
}

// An entry's place matters as well as its content, and registerWith may be null, so code walking
// the table must test it before calling.
constexpr GameScene kScenes[] = {
    {"Puzzle", "the stage last chosen, in the mode last chosen", registerPuzzleScene},
    {"1 to N", "level k of the older level menu: stage k - 1 in the turning mode", registerLevels,
     true},
    {"Demo",
     "a test screen of the runtime: a tile that turns on a tap, a counting button and an "
     "icon advert",
     registerDemoScene},
    {"Select", "the stage select of the mode last chosen", registerSelectScene},
    {"Menu", "the older level menu", legacy::registerMenuScene},
    {"Generator", "the stage designers' workbench", generator::registerGeneratorScene},
    {"Title", "the title screen (the default start, after the splash)", title::registerTitleScene},
    {"Opening", "the opening story shown on the first start", title::registerOpeningScene},
    {"HowTo", "how the mode last chosen is played", title::registerHowToScene},
    {"Album",
     "the pictures of the pages turned to colour, in every mode; a stage pressed there is "
     "replayed",
     registerAlbum},
    {"Replay",
     "the stage last chosen in the album, played again for a better time without "
     "changing progress",
     nullptr},  // registered with the album
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const GameScene> gameScenes() {
    return kScenes;
}
