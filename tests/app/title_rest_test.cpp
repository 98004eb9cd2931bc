// The title and select screens left untouched: their bubbles and whales drift on, and the window
// draws a frame only when one of them reaches another pixel, at most 30 a second.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "app/frame_pacing.h"
#include "app/game.h"
#include "app/options.h"
#include "app/window_options.h"
#include "platform/base/settings.h"
#include "platform/core/draw_list.h"
#include "platform/core/runtime.h"
#include "platform/sdl/sdl_backend.h"
#include "progress/keys.h"
#include "progress/stored_bool.h"

namespace {

// Where every item of the list lies, in half pixels of the window (a picture's corner is rounded
// to whole pixels from its centre, which lands on one side or the other of a half pixel).
std::map<const void*, std::pair<long, long>> halfPixels(const rt::DrawList& list, float scale) {
    std::map<const void*, std::pair<long, long>> at;
    for (const rt::DrawItem& d : list.world)
        at[d.object] = {std::lround(2 * d.transform.m[12] * list.pixelsPerUnit * scale),
                        std::lround(2 * d.transform.m[13] * list.pixelsPerUnit * scale)};
    for (const rt::DrawItem& d : list.ui)
        at[d.object] = {std::lround(2 * d.transform.m[12] * scale),
                        std::lround(2 * d.transform.m[13] * scale)};
    return at;
}

void expectOnlyPixelSteps(const std::string& scene) {
    SCOPED_TRACE(scene);
    auto store = rt::makeMemorySettings();
    progress::storeBool(*store, progress::kShowOpeningKey, false);
    rt::SdlBackend::Options wo = gameWindowOptions();
    wo.windowWidth = 720;
    wo.windowHeight = 1280;
    std::string error;
    auto window = rt::SdlBackend::open(wo, &error);
    ASSERT_TRUE(window) << error;
    rt::Runtime runtime(*window, *store, 1);
    Options o;
    o.scene = scene;
    setUpGame(runtime, o, ::testing::TempDir());
    // Past the splash and the fade-in, paced as the window's main loop paces itself.
    double clock = 0;
    int wait = 16;
    auto frame = [&] {
        const double dt = wait / 1000.0;
        clock += dt;
        runtime.tick(dt);
        wait = frameWaitMs({window->frameChanged(), window->animating(), window->resting(),
                            runtime.nextScheduledTime() - runtime.time().time, 0});
        ASSERT_GE(wait, 0) << "the drifts go on: there is always a next frame";
    };
    while (clock < 4) frame();

    const float scale = window->viewport().scale;
    rt::DrawList list;
    rt::collectDrawList(runtime, list);
    auto shown = halfPixels(list, scale);
    const uint64_t drawnBefore = window->framesDrawn();
    int ticks = 0;
    clock = 0;
    while (clock < 5) {
        const uint64_t before = window->framesDrawn();
        frame();
        ++ticks;
        rt::collectDrawList(runtime, list);
        auto now = halfPixels(list, scale);
        if (window->framesDrawn() != before) {
            EXPECT_NE(now, shown) << "a frame drawn at " << clock << " s with nothing moved";
            shown = std::move(now);
        }
        EXPECT_TRUE(window->resting()) << "at " << clock << " s";
    }
    const uint64_t drawn = window->framesDrawn() - drawnBefore;
    EXPECT_LE(ticks, 5 * 31) << "at most 30 frames a second";
    EXPECT_GT(drawn, 5u) << "the drifts are still shown";
}

TEST(ScreensAtRest, DrawOnlyThePixelStepsOfTheirDrifts) {
    for (const char* scene : {"Title", "Select"}) expectOnlyPixelSteps(scene);
}

}  // namespace
