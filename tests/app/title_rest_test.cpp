// The title and select screens left untouched: their bubbles and whales drift on, and the window
// draws a frame only when one of them reaches another pixel, at most 30 a second.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_pacing.h"
#include "app/game.h"
#include "app/options.h"
#include "app/window_options.h"
#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/sdl/sdl_backend.h"
#include "progress/keys.h"
#include "progress/stored_bool.h"

namespace {

// The window's pixels as last drawn.
std::vector<uint32_t> shownPixels(const rt::SdlBackend& window) {
    std::vector<uint32_t> pixels;
    SDL_Surface* shot = window.captureFrame();
    if (!shot) return pixels;
    for (int y = 0; y < shot->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(shot->pixels) + static_cast<ptrdiff_t>(y) * shot->pitch);
        pixels.insert(pixels.end(), row, row + shot->w);
    }
    SDL_FreeSurface(shot);
    return pixels;
}

void expectOnlyPixelSteps(const std::string& scene, int width, int height) {
    SCOPED_TRACE(scene + " in " + std::to_string(width) + "x" + std::to_string(height));
    auto store = rt::makeMemorySettings();
    progress::storeBool(*store, progress::kShowOpeningKey, false);
    rt::SdlBackend::Options wo = gameWindowOptions();
    wo.windowWidth = width;
    wo.windowHeight = height;
    std::string error;
    auto window = rt::SdlBackend::open(wo, &error);
    ASSERT_TRUE(window) << error;
    rt::Runtime runtime(*window, *store, 1);
    Options o;
    o.scene = scene;
    setUpGame(runtime, o, ::testing::TempDir());
    // Past the splash, the fade-in and the pictures made after the first frames (the select
    // screen's pages), paced as the window's main loop paces itself.
    double clock = 0;
    int wait = 16;
    auto frame = [&] {
        const double dt = wait / 1000.0;
        clock += dt;
        runtime.tick(dt);
        const double now = runtime.time().time;
        wait = frameWaitMs({window->frameChanged(), window->animating(), window->resting(),
                            runtime.nextScheduledTime() - now, 0, window->untilNextPixel(),
                            runtime.nextScheduledTime(false) - now});
        EXPECT_GE(wait, 0) << "the drifts go on: there is always a next frame, at " << clock;
        if (wait < 0) wait = 1000;  // on to the end all the same
    };
    while (clock < 6) frame();
    std::vector<uint32_t> shown = shownPixels(*window);
    const uint64_t drawnBefore = window->framesDrawn();
    int ticks = 0;
    uint64_t unseen = 0;  // frames drawn that changed no pixel
    clock = 0;
    while (clock < 5) {
        const uint64_t before = window->framesDrawn();
        frame();
        ++ticks;
        if (window->framesDrawn() != before) {
            std::vector<uint32_t> now = shownPixels(*window);
            if (now == shown) ++unseen;
            shown = std::move(now);
        }
        EXPECT_TRUE(window->resting()) << "at " << clock << " s";
    }
    const uint64_t drawn = window->framesDrawn() - drawnBefore;
    // A bubble's step under an opaque picture is drawn and changes nothing; that is rare.
    EXPECT_LE(unseen * 20, drawn) << unseen << " of " << drawn << " frames changed no pixel";
    EXPECT_LE(ticks, 5 * 31) << "at most 30 frames a second";
    EXPECT_GT(drawn, 5u) << "the drifts are still shown";
    if (scene == "Title") {  // nothing on it runs on a timer of its own
        EXPECT_LE(ticks - static_cast<int>(drawn), ticks / 10)
            << "the loop wakes for the drifts' pixel steps, hardly ever in between";
    }
}

// In a small window the title's drifts step less often than the loop's resting pace: the loop
// sleeps until the next step instead of for ever.
TEST(ScreensAtRest, DrawOnlyThePixelStepsOfTheirDrifts) {
    expectOnlyPixelSteps("Title", 720, 1280);
    expectOnlyPixelSteps("Select", 720, 1280);
    expectOnlyPixelSteps("Title", 360, 640);
}

// How long the main loop sleeps, from what the frame found.
TEST(FramePacing, AtRestTheLoopSleepsUntilTheNextPixelStepOrScheduledMoment) {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        FrameFacts facts;
        int waitMs;
    };
    const Case cases[] = {
        {"a drift's next step", {true, false, true, kNever, 0, 0.050, kNever}, 50},
        {"steps gathered, 30 a second", {true, false, true, kNever, 0, 0.010, kNever}, 34},
        {"a slow drift looked at 15 times a second",
         {false, false, true, kNever, 0, 0.5, kNever},
         66},
        {"tweens that moved nothing yet", {false, false, true, 0, 0, kNever, kNever}, 66},
        {"a scheduled moment before the step", {false, false, true, 0.04, 0, 0.06, 0.04}, 40},
        {"the frame's own time counted", {true, false, true, kNever, 10, 0.050, kNever}, 40},
        {"a running clock", {true, false, true, kNever, 0, 0, kNever}, 34},
        {"still, a call in 2 s", {false, false, true, 2, 0, kNever, 2}, 2000},
        {"still, nothing scheduled", {false, false, true, kNever, 0, kNever, kNever}, -1},
        {"something moving fast", {true, false, false, kNever, 0, 0, kNever}, 16},
        {"a shine", {false, true, true, kNever, 0, kNever, kNever}, 16},
    };
    for (const Case& c : cases) EXPECT_EQ(frameWaitMs(c.facts), c.waitMs) << c.what;
}

}  // namespace
