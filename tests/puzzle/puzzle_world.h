#pragma once
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/settings.h"
#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/sprite.h"
#include "platform/services/phone/phone_recorder.h"
#include "platform/ui/ui.h"
#include "puzzle/game_controller.h"
#include "puzzle/half.h"
#include "puzzle/puzzle_scene.h"
#include "puzzle/tile.h"
#include "tests/support/press_ui.h"

// The puzzle scene on the headless backend with an in-memory store. Frames last one fixed step
// (0.02 s), so motions land on known frames.
struct PuzzleWorld {
    static constexpr double kFrame = 0.02;

    std::unique_ptr<rt::Settings> settings = rt::makeMemorySettings();
    rt::HeadlessBackend backend;
    rt::Runtime runtime;
    rt::PhoneRecorder& phone = rt::installPhoneRecorder(runtime);
    std::filesystem::path stageDir;

    explicit PuzzleWorld(uint64_t seed = 7) : PuzzleWorld(rt::makeMemorySettings(), seed) {}
    PuzzleWorld(std::unique_ptr<rt::Settings> store, uint64_t seed)
        : settings(std::move(store)), runtime(backend, *settings, seed) {
        runtime.resources().setRoot(KOROKUJI_RESOURCE_DIR);
        registerPuzzleScene(runtime);
    }
    ~PuzzleWorld() {
        if (!stageDir.empty()) std::filesystem::remove_all(stageDir);
    }

    // Plays from a stage list of our own instead of the game's.
    void useStageList(const std::string& text) {
        stageDir = std::filesystem::temp_directory_path() /
                   ("korokuji_stages_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(stageDir);
        std::ofstream(stageDir / "StageData") << text;
        runtime.resources().setRoot(stageDir);
    }

    // Loads "Puzzle" with the mode and stage in the store and runs its first frame.
    void load(int mode, int stage) {
        settings->setInt("GAMEMODE", mode);
        settings->setInt("STAGENO", stage);
        runtime.loadScene("Puzzle");
        frames(1);
    }
    // Loads and runs until play has started (the fade-in ends 3 s after the first frame).
    void startPlay(int mode, int stage) {
        load(mode, stage);
        run(3.0);
    }

    // Loads and runs until StartGame has run (the clock then stands at exactly 0).
    void runUntilPlay(int mode, int stage) {
        load(mode, stage);
        for (int i = 0; i < 1000 && !gc().isCounting; ++i) frames(1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.tick(kFrame);
    }
    void run(double seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }

    play::GameController& gc() const {
        return *runtime.find("GameController")->get<play::GameController>();
    }
    rt::Object* object(const std::string& name) const { return runtime.findPath(name); }

    // --- reading the scene ---------------------------------------------------------------
    std::vector<rt::Object*> tiles() const { return runtime.findAllWithTag("tile"); }
    rt::Object* tileNamed(const std::string& name) const {
        for (rt::Object* t : tiles())
            if (t->name() == name) return t;
        return nullptr;
    }
    static play::Tile& tileOf(rt::Object* o) { return *o->get<play::Tile>(); }
    // Clockwise quarter turns as the tile is drawn.
    static int drawnTurns(const rt::Object& tile) {
        const float z = tile.rotation().eulerAngles().z;
        return static_cast<int>(std::lround((360.0f - z) / 90.0f)) % 4;
    }
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        for (const auto& s : backend.sounds()) out.push_back(s.clip);
        return out;
    }
    int soundCount(const std::string& clip) const {
        int n = 0;
        for (const auto& s : backend.sounds()) n += s.clip == clip;
        return n;
    }
    std::string labelText(const std::string& name) const {
        const rt::Object* o = object(name);
        return o && o->get<rt::Label>() ? o->get<rt::Label>()->text : "<none>";
    }

    // --- pointer input at scene points ---------------------------------------------------
    rt::Vec2 screenOf(rt::Vec3 world) const { return runtime.mainCamera()->worldToScreen(world); }
    void press(rt::Vec3 at) {
        backend.pointerDown(screenOf(at));
        frames(1);
    }
    void moveTo(rt::Vec3 at) {
        backend.pointerMove(screenOf(at));
        frames(1);
    }
    void release(rt::Vec3 at) {
        backend.pointerUp(screenOf(at));
        frames(1);
    }
    void tap(const rt::Object& tile) {
        press(tile.position());
        release(tile.position());
    }
    // Presses and releases on the centre of an interface object, as a player's finger would.
    void click(const std::string& path) {
        const rt::Object* o = object(path);
        if (!o || !o->uiRect()) {
            ADD_FAILURE() << "no interface object " << path;
            return;
        }
        support::pressUi(*this, *o);
    }
    // Presses on `from`, moves to `to` over a few frames and lets go there.
    void drag(rt::Vec3 from, rt::Vec3 to, int steps = 4) {
        press(from);
        for (int i = 1; i <= steps; ++i) moveTo(rt::lerp(from, to, static_cast<float>(i) / steps));
        release(to);
    }
};
