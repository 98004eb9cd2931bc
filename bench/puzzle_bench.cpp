// Simulated seconds per wall second of a full 5 × 7 puzzle in play: a tile is tapped every tenth
// of a second (turns, slides, board checks, shines and match pulses keep running), at 60 frames
// per second on the headless backend.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/settings.h"
#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene/camera.h"
#include "platform/scene/object.h"
#include "puzzle/game_controller.h"
#include "puzzle/puzzle_scene.h"

namespace {

constexpr double kFrame = 1.0 / 60;

void BM_PuzzlePlay(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "korokuji_bench";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "StageData") << "57" << std::string(35, '1') << "\n";

    auto store = rt::makeMemorySettings();
    store->setInt("GAMEMODE", 1);
    store->setInt("STAGENO", 0);
    rt::HeadlessBackend backend;
    rt::Runtime runtime(backend, *store, 3);
    runtime.resources().setRoot(dir);
    registerPuzzleScene(runtime);
    runtime.loadScene("Puzzle");
    for (int i = 0; i < 200; ++i) runtime.tick(kFrame);  // faded in, play running

    const play::GameController& gc = *play::GameController::data;
    size_t next = 0;
    int frame = 0;
    for (auto _ : state) {
        // One simulated second.
        for (int i = 0; i < 60; ++i, ++frame) {
            if (frame % 6 == 0) {
                const rt::Object& tile = *gc.Tiles[next++ % gc.Tiles.size()];
                const rt::Vec2 at = runtime.mainCamera()->worldToScreen(tile.position());
                backend.pointerDown(at);
                backend.pointerUp(at);
            }
            runtime.tick(kFrame);
        }
        backend.clearSounds();
        runtime.audio().takeLog();
    }
    state.counters["simulated_s_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (gc.complete) state.SkipWithError("the board was solved by chance; the load changed");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PuzzlePlay)->Unit(benchmark::kMillisecond);

}  // namespace
