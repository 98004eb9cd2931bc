#include "app/game.h"

#include <cstdlib>
#include <iostream>

#include "ads/admob.h"
#include "app/demo_scene.h"
#include "decor/scene_decor.h"
#include "decor/sound_switch.h"
#include "legacy/menu_scene.h"
#include "platform/device.h"
#include "platform/resources.h"
#include "platform/runtime.h"
#include "platform/sim_ads/sim_ads.h"
#include "puzzle/puzzle_scene.h"
#include "tools/generator_scene.h"

std::filesystem::path gameResourceRoot() {
    if (const char* env = std::getenv("KOROKUJI_RESOURCES"); env && *env) return env;
    return KOROKUJI_RESOURCE_DIR;
}

void setUpGame(rt::Runtime& runtime, const Options& o, const std::filesystem::path& dataDir) {
    runtime.resources().setRoot(gameResourceRoot());
    runtime.setDataDir(dataDir);
    if (o.language == "ja")
        runtime.setLanguage(rt::Language::Japanese);
    else if (o.language == "en")
        runtime.setLanguage(rt::Language::English);
    else
        runtime.setLanguage(rt::detectLanguage());

    // The ads controller and its (simulated) network outlive every scene.
    rt::SimAdsConfig ads;
    ads.fillRate = o.adsFill;
    ads.latency = o.adsLatency;
    ads.seed = o.seed;
    ads.waitForWorker = o.headless;  // a script replays frame for frame
    const std::string viewer =
        o.adsViewer.empty() ? (o.headless ? "watch" : "person") : o.adsViewer;
    ads.viewer = *rt::adViewerFromName(viewer);
    rt::installSimAds(runtime, ads);
    runtime.create("AdMob").add<ads::AdMob>();

    // The order is the scene list. The puzzle keeps index 0. The legacy menu's levels "1" … "N"
    // come next, so that level k stands at index k: a cleared level stores "lastLevel" = its
    // index + 1 (the next level unlocks) and the menu's first-play path loads the level whose
    // index is "lastLevel". Everything else follows them, loaded by name.
    registerPuzzleScene(runtime);
    legacy::registerLevelScenes(runtime, legacy::levelCount(runtime), buildPuzzleScene);
    registerDemoScene(runtime);
    legacy::registerMenuScene(runtime);
    tools::registerGeneratorScene(runtime);
    decor::decorateScenes(runtime);  // music and decorations, once every scene is registered
    decor::applySound(runtime);      // the player's sound switch

    const std::string first = o.scene.empty() ? "Puzzle" : o.scene;
    if (!runtime.hasScene(first)) {
        std::cerr << "korokuji: no scene named \"" << first << "\"; starting the puzzle\n";
        runtime.loadScene("Puzzle");
    } else {
        runtime.loadScene(first);
    }
}
