// The title and select screens left untouched: their bubbles and whales drift on, and the window
// draws a frame only when one of them reaches another pixel, at most 30 a second.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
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
#include "platform/sdl/frame_hash.h"
#include "platform/sdl/sdl_backend.h"
#include "progress/keys.h"
#include "progress/stored_bool.h"

namespace {

// What every item of the list shows and where it lies, in half pixels of the window (a
// picture's corner is rounded to whole pixels from its centre, which lands on one side or the
// other of a half pixel); `look` is the fingerprint of all but its place.
struct Shown {
    long x, y;
    uint64_t look;
    bool operator==(const Shown&) const = default;
};
std::map<const void*, Shown> shownItems(const rt::DrawList& list, float scale) {
    std::map<const void*, Shown> at;
    auto add = [&](const rt::DrawItem& d, float unit) {
        rt::DrawItem still = d;
        still.transform.m[12] = still.transform.m[13] = still.transform.m[14] = 0;
        Shown& s = at[d.object];
        s = {std::lround(2 * d.transform.m[12] * unit * scale),
             std::lround(2 * d.transform.m[13] * unit * scale), s.look ^ rt::itemHash(still)};
    };
    for (const rt::DrawItem& d : list.world) add(d, list.pixelsPerUnit);
    for (const rt::DrawItem& d : list.ui) add(d, 1);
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
    // Past the splash, the fade-in and the pictures made after the first frames (the select
    // screen's pages), paced as the window's main loop paces itself.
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
    // What the window shows is the list of the last frame it drew, not of the last tick.
    const float scale = window->viewport().scale;
    rt::DrawList list;
    std::map<const void*, Shown> shown;
    while (clock < 6) {
        const uint64_t before = window->framesDrawn();
        frame();
        if (window->framesDrawn() == before) continue;
        rt::collectDrawList(runtime, list);
        shown = shownItems(list, scale);
    }
    const uint64_t drawnBefore = window->framesDrawn();
    int ticks = 0;
    clock = 0;
    while (clock < 5) {
        const uint64_t before = window->framesDrawn();
        frame();
        ++ticks;
        rt::collectDrawList(runtime, list);
        auto now = shownItems(list, scale);
        if (window->framesDrawn() != before) {
            EXPECT_TRUE(now != shown) << "a frame drawn at " << clock << " s with nothing changed";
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
