// CPU per frame of the game's window on a 5 × 7 exchange board, against a raw SDL program drawing
// the same quads. Run under a display (bench/startup.sh runs it under Xvfb).
//
//   frame_cost game [FRAMES]   the game's own frame: every frame drawn in full (the window is
//                              told its picture is stale), then FRAMES frames of play as it runs
//                              (the clock ticking, nothing forced)
//   frame_cost raw [FRAMES]    the same board's pictures and labels, fetched once, then drawn
//                              each frame with one SDL_RenderCopyEx per quad straight into the
//                              window (turned pictures turned once beforehand): the least any
//                              SDL program can spend on that picture
//
//   frame_cost still SCENE [SECONDS] [WIDTHxHEIGHT]
//                              a screen left untouched (Title, Select) in a window of that size
//                              (720x1280),
//                              past its start, then SECONDS (20) of simulated time paced as the
//                              window's main loop paces itself (app/frame_pacing.h, the frame's
//                              own time left out): how often the loop ticks and draws, and what
//                              each costs
//
// Prints one line of `key=value` figures: cpu_ms_per_frame (process CPU per frame), and for the
// game also clock_ms_per_frame (a frame where only the clock's label changed) and quads; for a
// still screen ticks_per_s, frames_per_s, pixels_per_frame, cpu_ms_per_tick, cpu_ms_per_frame
// and cpu_percent (process CPU per simulated second, as a share of one core).
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_pacing.h"
#include "app/game.h"
#include "platform/base/settings.h"
#include "platform/core/draw_list.h"
#include "platform/core/runtime.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sdl/window_phone.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kWindowW = 648, kWindowH = 1150;

double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// One quad of the raw program: a texture and where it lands, as SDL_RenderCopyEx takes it.
struct RawQuad {
    SDL_Texture* texture;
    SDL_FRect dst;
    double angle;
    SDL_Color color;
    bool blend;
};

// The frame's pictures and labels as upright or quarter-turned copies, textures from the game's
// own caches (so both programs copy the very same pixels).
std::vector<RawQuad> rawQuads(const rt::DrawList& list, rt::SdlBackend& window) {
    const rt::SdlBackend::Viewport vp = window.viewport();
    const float s = vp.scale;
    rt::Mat4 screenToPixels;
    screenToPixels.m[0] = s;
    screenToPixels.m[5] = -s;
    screenToPixels.m[12] = static_cast<float>(vp.x);
    screenToPixels.m[13] = list.screenHeight * s + static_cast<float>(vp.y);
    const float ppu = list.pixelsPerUnit;
    const rt::Mat4 world =
        screenToPixels * rt::Mat4::trs({list.screenWidth / 2 - list.cameraPosition.x * ppu,
                                        list.screenHeight / 2 - list.cameraPosition.y * ppu, 0},
                                       {}, {ppu, ppu, 1});
    const rt::Mat4 ui =
        screenToPixels * rt::Mat4::translation({list.screenWidth / 2, list.screenHeight / 2, 0});
    auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    std::vector<RawQuad> out;
    auto add = [&](const rt::DrawItem& d, const rt::Mat4& toPixels) {
        const rt::Mat4 m = toPixels * d.transform;
        const rt::Vec3 o = m.point({-d.size.x / 2, -d.size.y / 2, 0});
        const rt::Vec3 r = m.point({d.size.x / 2, -d.size.y / 2, 0});
        const rt::Vec3 u = m.point({-d.size.x / 2, d.size.y / 2, 0});
        const float w = std::hypot(r.x - o.x, r.y - o.y), h = std::hypot(u.x - o.x, u.y - o.y);
        const float cx = (r.x + u.x) / 2, cy = (r.y + u.y) / 2;
        const double angle = std::atan2(r.y - o.y, r.x - o.x) * 180 / 3.14159265358979;
        SDL_Texture* t = nullptr;
        float tw = w, th = h;
        bool blend = true;
        if (d.kind == rt::DrawItem::Kind::Label) {
            if (!d.text || d.text->empty()) return;
            const int px = std::max(1, static_cast<int>(std::lround(d.fontSize * s)));
            const rt::TextRenderer::Text text = window.text().get(*d.text, px, d.bold, d.align);
            t = text.texture;
            tw = static_cast<float>(text.width);
            th = static_cast<float>(text.height);
        } else if (d.picture && !d.picture->empty()) {
            const rt::PictureCache::Picture p = window.pictures().get(*d.picture, w, h);
            t = p.texture;
            tw = static_cast<float>(p.width);
            th = static_cast<float>(p.height);
            blend = !p.opaque;
        }
        if (!t || d.color.a <= 0) return;
        out.push_back({t,
                       {std::round(cx - tw / 2), std::round(cy - th / 2), tw, th},
                       angle,
                       {byte(d.color.r), byte(d.color.g), byte(d.color.b), byte(d.color.a)},
                       blend || d.color.a < 1});
    };
    for (const rt::DrawItem& d : list.world) add(d, world);
    for (const rt::DrawItem& d : list.ui) add(d, ui);
    return out;
}

// Turned copies through SDL_RenderCopyEx cost the software renderer a rotated surface each
// time; a raw program that knows its pictures turns each texture once instead.
void preTurn(SDL_Renderer* r, std::vector<RawQuad>& quads) {
    for (RawQuad& q : quads) {
        const double a = std::fmod(q.angle + 360, 360);
        if (std::abs(a) < 0.5 || std::abs(a - 360) < 0.5) continue;
        const bool side = std::abs(a - 90) < 0.5 || std::abs(a - 270) < 0.5;
        const int w = static_cast<int>(side ? q.dst.h : q.dst.w);
        const int h = static_cast<int>(side ? q.dst.w : q.dst.h);
        SDL_Texture* t =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        SDL_SetRenderTarget(r, t);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        SDL_SetTextureBlendMode(q.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(q.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(q.texture, 255);
        const SDL_FRect at{(static_cast<float>(w) - q.dst.w) / 2,
                           (static_cast<float>(h) - q.dst.h) / 2, q.dst.w, q.dst.h};
        SDL_RenderCopyExF(r, q.texture, nullptr, &at, q.angle, nullptr, SDL_FLIP_NONE);
        SDL_SetRenderTarget(r, nullptr);
        const float cx = q.dst.x + q.dst.w / 2, cy = q.dst.y + q.dst.h / 2;
        q.texture = t;
        q.dst = {std::round(cx - static_cast<float>(w) / 2),
                 std::round(cy - static_cast<float>(h) / 2), static_cast<float>(w),
                 static_cast<float>(h)};
        q.angle = 0;
    }
}

void drawRaw(SDL_Renderer* r, const std::vector<RawQuad>& quads, SDL_Color background) {
    SDL_SetRenderDrawColor(r, background.r, background.g, background.b, 255);
    SDL_RenderClear(r);
    for (const RawQuad& q : quads) {
        SDL_SetTextureBlendMode(q.texture, q.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(q.texture, q.color.r, q.color.g, q.color.b);
        SDL_SetTextureAlphaMod(q.texture, q.color.a);
        SDL_RenderCopyF(r, q.texture, nullptr, &q.dst);
    }
    SDL_RenderPresent(r);
}

// A window with the game's fonts, drawing every picture afresh (no raster cache).
std::unique_ptr<rt::SdlBackend> openWindow(int width, int height) {
    rt::SdlBackend::Options wo;
    wo.resourceRoot = gameResourceRoot();
    wo.windowWidth = width;
    wo.windowHeight = height;
    wo.rasterCache.clear();
    wo.fonts = {{"Quicksand-Medium.ttf"}, {"MTLmr3m.ttf"}, {"DejaVuSans.ttf"}};
    std::string error;
    auto window = rt::SdlBackend::open(wo, &error);
    if (!window) std::fprintf(stderr, "frame_cost: %s\n", error.c_str());
    return window;
}

// The untouched screen `scene`, paced as the window's main loop paces itself.
int stillScreen(const std::string& scene, double seconds, int width, int height,
                const std::filesystem::path& data) {
    auto window = openWindow(width, height);
    if (!window) return 1;
    auto store = rt::makeMemorySettings();
    store->setInt("GAMEMODE", 1);
    store->setInt("STAGENO", 344);
    store->setInt("helpShowed", 1);
    store->setInt("SHOWOPENING", 0);
    rt::Runtime runtime(*window, *store, 1);
    Options o;
    o.scene = scene;
    o.seed = 1;
    o.advertList = "http://127.0.0.1:9/none";
    setUpGame(runtime, o, data, [&](rt::Runtime& r) { rt::installWindowPhone(r, *window); });
    int wait = 16;
    // One turn of the main loop; false when it would wait for input alone.
    auto turn = [&] {
        runtime.tick(wait / 1000.0);
        const double now = runtime.time().time;
        wait = frameWaitMs({window->frameChanged(), window->animating() || window->soundChanging(),
                            window->resting(), runtime.nextScheduledTime() - now, 0,
                            window->untilNextPixel(), runtime.nextScheduledTime(false) - now});
        if (wait < 0) return false;
        wait = std::max(wait, 1);
        return true;
    };
    // Past the splash, the fade-in and the pictures made after the first frames.
    while (runtime.time().time < 6)
        if (!turn()) break;
    const uint64_t drawn = window->framesDrawn(), pixels = window->pixelsDrawn();
    const double start = runtime.time().time, t0 = cpuSeconds();
    long ticks = 0;
    while (runtime.time().time - start < seconds) {
        ++ticks;
        if (!turn()) break;
    }
    const double cpuMs = (cpuSeconds() - t0) * 1000;
    const double simulated = std::max(runtime.time().time - start, 1e-9);
    const uint64_t frames = window->framesDrawn() - drawn;
    std::printf(
        "scene=%s ticks_per_s=%.1f frames_per_s=%.1f pixels_per_frame=%llu cpu_ms_per_tick=%.3f "
        "cpu_ms_per_frame=%.3f cpu_percent=%.2f\n",
        scene.c_str(), static_cast<double>(ticks) / simulated,
        static_cast<double>(frames) / simulated,
        static_cast<unsigned long long>((window->pixelsDrawn() - pixels) /
                                        std::max<uint64_t>(frames, 1)),
        cpuMs / static_cast<double>(std::max(ticks, 1L)),
        cpuMs / static_cast<double>(std::max<uint64_t>(frames, 1)), cpuMs / simulated / 10);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "game";
    const bool still = mode == "still";
    const std::string scene = still && argc > 2 ? argv[2] : "";
    const int frames = !still && argc > 2 ? std::atoi(argv[2]) : 600;
    const double seconds = still && argc > 3 ? std::atof(argv[3]) : 20;
    int width = 720, height = 1280;
    if (still && argc > 4 && std::sscanf(argv[4], "%dx%d", &width, &height) != 2) width = 0;
    if ((mode != "game" && mode != "raw" && !still) || frames <= 0 || seconds <= 0 ||
        (still && (scene.empty() || width <= 0 || height <= 0))) {
        std::fprintf(stderr,
                     "usage: frame_cost game|raw [FRAMES]\n       frame_cost still SCENE [SECONDS] "
                     "[WIDTHxHEIGHT]\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    std::string folder = "korokuji_frame_cost_";
    folder += std::to_string(getpid());
    const std::filesystem::path data = std::filesystem::temp_directory_path() / folder;
    std::filesystem::create_directories(data);
    if (still) {
        const int status = stillScreen(scene, seconds, width, height, data);
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        return status;
    }
    {
        auto window = openWindow(kWindowW, kWindowH);
        if (!window) return 1;
        auto store = rt::makeMemorySettings();
        store->setInt("GAMEMODE", 1);   // exchange play
        store->setInt("STAGENO", 344);  // the full 5 × 7 board of the stage list
        rt::Runtime runtime(*window, *store, 3);
        Options o;
        o.scene = "Puzzle";
        o.seed = 3;
        o.advertList = "http://127.0.0.1:9/none";  // offline: the advert stays hidden
        setUpGame(runtime, o, data, [&](rt::Runtime& r) { rt::installWindowPhone(r, *window); });
        for (int i = 0; i < 4 * 60; ++i) runtime.tick(kFrame);  // faded in, the clock running

        rt::DrawList list;
        collectDrawList(runtime, list);
        if (std::getenv("FRAME_COST_LIST"))
            std::fprintf(stderr, "pictures: %zu textures, %zu KiB; text %zu KiB\n",
                         window->pictures().textures(), window->pictures().bytes() >> 10,
                         window->text().bytes() >> 10);
        const size_t items = list.world.size() + list.ui.size();
        if (mode == "raw") {
            std::vector<RawQuad> quads = rawQuads(list, *window);
            preTurn(window->renderer(), quads);
            auto byte = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
            const SDL_Color bg{byte(list.background.r), byte(list.background.g),
                               byte(list.background.b), 255};
            if (std::getenv("FRAME_COST_LIST"))
                for (const RawQuad& q : quads)
                    std::fprintf(stderr, "%6.1f %6.1f %6.1f %6.1f a=%5.1f c=%d,%d,%d,%d b=%d\n",
                                 q.dst.x, q.dst.y, q.dst.w, q.dst.h, q.angle, q.color.r, q.color.g,
                                 q.color.b, q.color.a, q.blend);
            for (int i = 0; i < 30; ++i) drawRaw(window->renderer(), quads, bg);  // warm
            const double t0 = cpuSeconds();
            for (int i = 0; i < frames; ++i) drawRaw(window->renderer(), quads, bg);
            const double perFrame = (cpuSeconds() - t0) * 1000 / frames;
            std::printf("cpu_ms_per_frame=%.3f quads=%zu items=%zu\n", perFrame, quads.size(),
                        items);
        } else {
            uint64_t pixels = 0;
            auto run = [&](bool full) {
                const uint64_t drawn = window->framesDrawn();
                const uint64_t pixelsBefore = window->pixelsDrawn();
                const double t0 = cpuSeconds();
                for (int i = 0; i < frames; ++i) {
                    if (full) window->invalidate();
                    runtime.tick(kFrame);
                }
                const double ms = (cpuSeconds() - t0) * 1000;
                pixels = (window->pixelsDrawn() - pixelsBefore) /
                         std::max<uint64_t>(window->framesDrawn() - drawn, 1);
                return ms /
                       static_cast<double>(std::max<uint64_t>(window->framesDrawn() - drawn, 1));
            };
            run(true);  // warm
            const double full = std::getenv("FRAME_COST_ONLY_CLOCK") ? 0 : run(true);
            const double clock = run(false);
            std::printf(
                "cpu_ms_per_frame=%.3f clock_ms_per_frame=%.3f clock_pixels_per_frame=%llu "
                "items=%zu\n",
                full, clock, static_cast<unsigned long long>(pixels), items);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return 0;
}
