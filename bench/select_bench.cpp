// CPU cost per frame of the select screen in a window (SDL's software renderer): a page turn
// (an arrow press and the glide across one page, to rest) against the screen standing still.
// Prints the median and maximum frame cost of each, in milliseconds of process CPU time.
//
// Run it in a window (or under xvfb-run); it sets the software renderer itself. The page
// pictures are drawn from the sea backgrounds while the wallpapers are not in resources/.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/settings.h"
#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/ui.h"
#include "select/select_manager.h"
#include "select/select_scene.h"
#include "select/snap_scroll_rect.h"

namespace {

constexpr double kFrame = 1.0 / 60;

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Figures {
    double median = 0, max = 0;
    size_t frames = 0;
};
Figures figures(std::vector<double> costs) {
    std::sort(costs.begin(), costs.end());
    if (costs.empty()) return {};
    return {costs[costs.size() / 2], costs.back(), costs.size()};
}

// One frame, timed.
double frame(rt::Runtime& runtime) {
    const double start = cpuMs();
    runtime.tick(kFrame);
    return cpuMs() - start;
}

}  // namespace

int main() {
    SDL_setenv("SDL_RENDER_DRIVER", "software", 1);
    SDL_setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    rt::SdlBackend::Options options;
    options.resourceRoot = KOROKUJI_RESOURCE_DIR;
    options.windowWidth = 360;
    options.windowHeight = 640;
    std::string error;
    auto window = rt::SdlBackend::open(options, &error);
    if (!window) {
        std::fprintf(stderr, "select_bench: no window: %s\n", error.c_str());
        return 1;
    }
    auto store = rt::makeMemorySettings();
    store->setInt("LASTPAGE1", 8);
    store->setInt("UNLOCKEDPAGE1", 22);
    rt::Runtime runtime(*window, *store, 5);
    runtime.resources().setRoot(KOROKUJI_RESOURCE_DIR);
    registerSelectScene(runtime);
    runtime.loadScene("Select");
    runtime.tick(kFrame);

    auto& sm = *runtime.find("SelectManager")->get<selection::SelectManager>();
    auto& snap = *sm.scrollView->get<selection::SnapScrollRect>();
    const bool haveWallpapers = std::filesystem::exists(
        std::filesystem::path(KOROKUJI_RESOURCE_DIR) / "WallPaper" / "wallPaper001.svg");
    auto stand_in_pictures = [&] {
        if (haveWallpapers) return;
        for (size_t p = 0; p < sm.pageObj.size(); ++p)
            if (rt::Object* o = sm.pageObj[p])
                o->get<rt::Image>()->picture = "Background/back0" + std::to_string(1 + p % 4);
    };
    stand_in_pictures();
    for (int i = 0; i < 180; ++i) runtime.tick(kFrame);  // faded in, replay over, at rest

    std::vector<double> still;
    for (int i = 0; i < 240; ++i) still.push_back(frame(runtime));

    std::vector<double> turn;
    for (int t = 0; t < 8; ++t) {
        if (t % 2 == 0)
            sm.GoNextPage();
        else
            sm.GoPrevPage();
        stand_in_pictures();
        for (int i = 0; i < 240; ++i) {
            turn.push_back(frame(runtime));
            stand_in_pictures();
            const rt::Vec2 at = snap.normalizedPosition();
            if (!snap.forcePositionUpdate && std::abs(at.x - snap.targetPosition.x) < 1e-6f) break;
        }
        for (int i = 0; i < 30; ++i) runtime.tick(kFrame);
    }
    const Figures s = figures(still), p = figures(turn);
    std::printf("select screen, software renderer, %s page pictures\n",
                haveWallpapers ? "wallpaper" : "stand-in");
    std::printf("still      median %6.2f ms   max %6.2f ms   (%zu frames)\n", s.median, s.max,
                s.frames);
    std::printf("page turn  median %6.2f ms   max %6.2f ms   (%zu frames over 8 turns)\n", p.median,
                p.max, p.frames);
    return 0;
}
