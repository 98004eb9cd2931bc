#include "app/scene_list.h"

#include "app/demo_scene.h"
#include "generator/generator_scene.h"
#include "legacy/menu_scene.h"
#include "platform/core/runtime.h"
#include "puzzle/puzzle_scene.h"
#include "select/select_scene.h"
#include "title/title_scenes.h"

namespace {

void registerLevels(rt::Runtime& runtime) {
    legacy::registerLevelScenes(runtime, legacy::levelCount(runtime), buildPuzzleScene);
}

constexpr GameScene kScenes[] = {
    {"Puzzle", registerPuzzleScene},      {"1 … N", registerLevels},
    {"Demo", registerDemoScene},          {"Select", registerSelectScene},
    {"Menu", legacy::registerMenuScene},  {"Generator", generator::registerGeneratorScene},
    {"Title", title::registerTitleScene}, {"Opening", title::registerOpeningScene},
    {"HowTo", title::registerHowToScene},
};

}  // namespace

std::span<const GameScene> gameScenes() {
    return kScenes;
}
