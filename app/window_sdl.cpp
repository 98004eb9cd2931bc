// The game in a window: poll, advance, draw when something changed, and on a still screen sleep
// until input or the next scheduled moment.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "app/frame_pacing.h"
#include "app/game.h"
#include "app/script.h"
#include "app/window_options.h"
#include "platform/base/settings.h"
#include "platform/core/device.h"
#include "platform/core/runtime.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/window_phone.h"

int runWindow(const Options& o, rt::Settings& store, const std::filesystem::path& dataDir) {
    rt::SdlBackend::Options windowOptions = gameWindowOptions();
    windowOptions.rasterCache = rt::SdlBackend::defaultRasterCache("korokuji");
    std::string error;
    auto window = rt::SdlBackend::open(windowOptions, &error);
    if (!window) {
        std::cerr << "korokuji: cannot open a window: " << error << "\n";
        return 1;
    }
    rt::Runtime runtime(*window, store, o.seed);
    setUpGame(runtime, o, dataDir,
              [&](rt::Runtime& r) { installWindowPhoneAndSharePanel(r, *window); });
    if (!o.script.empty()) {
        // A QA script in a window: simulated time as headless, but every frame is drawn.
        const int status = runScript(runtime, *window, o.script);
        store.save();
        if (status != 0 || !o.thenLive) return status;
    }

    constexpr Uint64 kLongestFrameMs = 100;  // a stall is not played back as one long frame
    Uint64 last = SDL_GetTicks64();
    bool slept = false;  // the last wait was for the next scheduled moment, not a stall
    long frames = 0;
    while (!runtime.quitRequested() && (o.frames < 0 || frames < o.frames)) {
        if (!window->visible()) {
            // Nobody can see the board: time stands still, input (a close) still arrives.
            window->waitEvents(250);
            last = SDL_GetTicks64();
            runtime.tick(0);
            continue;
        }
        const Uint64 now = SDL_GetTicks64();
        // After sleeping on a still screen the whole wait passes at once: nothing moved, and
        // what was scheduled in it falls due.
        const Uint64 elapsed = slept ? now - last : std::min(now - last, kLongestFrameMs);
        runtime.tick(static_cast<double>(elapsed) / 1000.0);
        last = now;
        ++frames;
        if (runtime.quitRequested()) break;
        const Uint64 spent = SDL_GetTicks64() - now;
        const double next = runtime.nextScheduledTime() - runtime.time().time;
        // A sound fading in or out is stepped every frame, as an animation is.
        const bool animating = window->animating() || window->soundChanging();
        const int waitMs = frameWaitMs({window->frameChanged(), animating, window->resting(), next,
                                        spent, window->untilNextPixel(),
                                        runtime.nextScheduledTime(false) - runtime.time().time});
        // Sleeping for the next scheduled moment: on waking, all of the wait passes at once.
        slept = !window->frameChanged() && !animating &&
                (waitMs < 0 || waitMs > static_cast<int>(kRestingFrameMs));
        if (waitMs != 0) window->waitEvents(waitMs);
    }
    store.save();
    return 0;
}
