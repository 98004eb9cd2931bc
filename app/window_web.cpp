// The game in a web page: the browser drives the frames, the canvas fills the page, and the
// saved progress lives on a file system that the page keeps in the browser's IndexedDB.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/game.h"
#include "app/window_options.h"
#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/headless/automation.h"
#include "platform/scene/camera.h"
#include "platform/scene/object.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/window_phone.h"
#include "platform/ui/ui.h"

namespace {

struct Page {
    std::unique_ptr<rt::SdlBackend> window;
    std::unique_ptr<rt::Runtime> runtime;
    std::filesystem::path dataDir;
    Uint64 last = 0;
    bool saveSeen = false;  // the save files came back from IndexedDB and were looked at
    std::string seen;       // size and time of the save files when they were last kept
    std::string lastDump;   // the page reads the dump through a pointer to this
    std::string lastPlace;
};
Page* page = nullptr;

// What the page's figures read: when the start-up steps ended and what each frame cost (the
// moment the first frame is on screen comes from the backend's log line, caught by the page).
// (JavaScript: kept out of clang-format's hands.)
// clang-format off
EM_JS(void, noteStartStep, (const char* step), {
    (Module.korokujiStartSteps = Module.korokujiStartSteps || {})[UTF8ToString(step)] = performance.now();
});
// Whether the saved progress has come back from IndexedDB into the data folder (the page's
// script copies it while the game starts).
EM_JS(int, saveIsBack, (), {
    return Module.korokujiSaveBack ? 1 : 0;
});
// The safe area's insets (CSS pixels: top, right, bottom, left), read again when the page
// changes size.
EM_JS(void, readSafeInsets, (float* out), {
    if (!Module.korokujiInsets) {
        var read = function() { Module.korokujiInsets = Module.korokujiSafeInsets(); };
        read();
        window.addEventListener('resize', read);
    }
    for (var i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = Module.korokujiInsets[i] || 0;
});
EM_JS(void, noteFrame, (double ms), {
    (Module.korokujiFrameMs = Module.korokujiFrameMs || []).push(ms);
    if (Module.korokujiFrameMs.length > 600) Module.korokujiFrameMs.shift();
});
// clang-format on

// Sizes and modification times of the files of the data folder: a change means a write.
std::string saveFilesState(const std::filesystem::path& dir) {
    std::string state;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        struct stat st {};
        if (::stat(entry.path().c_str(), &st) == 0)
            state += entry.path().filename().string() + ":" + std::to_string(st.st_size) + ":" +
                     std::to_string(st.st_mtime) + ";";
    }
    return state;
}

// Hands what the game wrote to IndexedDB; the page's script keeps one copy in flight at a time
// and runs another when more arrived meanwhile.
void keepWrites() {
    if (!page->saveSeen) return;
    std::string now = saveFilesState(page->dataDir);
    if (now == page->seen) return;
    page->seen = std::move(now);
    EM_ASM(Module.korokujiKeep && Module.korokujiKeep());
}

void followSafeArea() {
    float in[4] = {0, 0, 0, 0};
    readSafeInsets(in);
    page->window->setSafeInsets({in[0], in[1], in[2], in[3]});
}

void frame() {
    // The saved progress came back between two frames: what IndexedDB holds already.
    if (!page->saveSeen && saveIsBack()) {
        page->saveSeen = true;
        page->seen = saveFilesState(page->dataDir);
    }
    followSafeArea();
    const Uint64 now = SDL_GetTicks64();
    constexpr Uint64 kLongestFrameMs = 100;  // a tab in the background is not played back at once
    const double began = emscripten_get_now();
    page->runtime->tick(static_cast<double>(std::min(now - page->last, kLongestFrameMs)) / 1000.0);
    noteFrame(emscripten_get_now() - began);
    page->last = now;
    keepWrites();
}

}  // namespace

// For the page's tests: the automation dump of the state, as JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* korokuji_dump() {
    if (!page || !page->saveSeen) return "";  // the dump reads the store
    page->lastDump = rt::dumpJson(*page->runtime);
    return page->lastDump.c_str();
}

// For the page's tests: where an object shows on the page, "X Y W H" in CSS pixels of the
// canvas (the centre and size of an interface object, or the position of a scene object with
// size 0 0), or "" when there is no such active object. PATH is as in QA scripts ('/'-separated
// names, or a lone name).
extern "C" EMSCRIPTEN_KEEPALIVE const char* korokuji_locate(const char* path) {
    page->lastPlace.clear();
    const rt::Object* o = page->runtime->findPath(path);
    if (!o || !o->activeInHierarchy()) return "";
    const rt::ScreenInfo sc = page->runtime->screen();
    rt::Vec2 canvas{};  // canvas units, y up from the bottom
    rt::Vec2 size{};
    if (o->uiRect()) {
        const rt::UiRect::Rect r = o->uiRect()->worldRect();
        canvas = {r.x + r.w / 2 + sc.width / 2, r.y + r.h / 2 + sc.height / 2};
        size = {r.w, r.h};
    } else if (const rt::Camera* cam = page->runtime->mainCamera()) {
        canvas = cam->worldToScreen(o->position());
    } else {
        return "";
    }
    const rt::SdlBackend::Viewport vp = page->window->viewport();
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(page->window->window(), &ww, &wh);
    SDL_GetRendererOutputSize(page->window->renderer(), &pw, &ph);
    const float px = static_cast<float>(vp.x) + canvas.x * vp.scale;
    const float py = static_cast<float>(vp.y) + (sc.height - canvas.y) * vp.scale;
    const float perX = static_cast<float>(ww) / static_cast<float>(pw);
    const float perY = static_cast<float>(wh) / static_cast<float>(ph);
    page->lastPlace = std::to_string(px * perX) + " " + std::to_string(py * perY) + " " +
                      std::to_string(size.x * vp.scale * perX) + " " +
                      std::to_string(size.y * vp.scale * perY);
    return page->lastPlace.c_str();
}

// For the page's tests: one QA script command ("set-int GAMEMODE 1", "scene Puzzle", "wait 2",
// ...), run at once between two frames of the page. Returns "" or what was wrong with it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* korokuji_command(const char* line) {
    static std::string error;
    error = "the saved progress is not back yet";
    if (!page || !page->saveSeen) return error.c_str();
    error.clear();
    std::ostringstream out;
    rt::ScriptRunner runner(*page->runtime, *page->window, out);
    try {
        runner.execute(line);
    } catch (const std::exception& e) {
        error = e.what();
    }
    return error.c_str();
}

int runWindow(const Options& o, rt::Settings& store, const std::filesystem::path& dataDir) {
    noteStartStep("main");
    // No picture cache on disk: the browser keeps the page's files itself.
    rt::SdlBackend::Options windowOptions = gameWindowOptions();
    windowOptions.logFirstFrame = true;
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    windowOptions.windowWidth = std::max(1, static_cast<int>(cssW));
    windowOptions.windowHeight = std::max(1, static_cast<int>(cssH));
    std::string error;
    auto window = rt::SdlBackend::open(windowOptions, &error);
    if (!window) {
        std::cerr << "korokuji: cannot open the canvas: " << error << "\n";
        return 1;
    }
    noteStartStep("window");
    page = new Page();  // lives as long as the page
    page->window = std::move(window);
    followSafeArea();
    page->runtime = std::make_unique<rt::Runtime>(*page->window, store, o.seed);
    page->dataDir = dataDir;
    setUpGame(
        *page->runtime, o, dataDir,
        [window = page->window.get()](rt::Runtime& r) {
            installWindowPhoneAndSharePanel(r, *window);
        },
        [] { return page->saveSeen; });
    noteStartStep("game");
    page->last = SDL_GetTicks64();
    // The browser calls frame() before each repaint, from when main() has returned. (Not by
    // unwinding main() with a thrown JavaScript exception: with native exceptions that unwinding
    // would run the destructors of what the page goes on using.)
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
