// A real window on an X display (run by its own ctest under xvfb-run; skipped elsewhere).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sdl/x11_areas.h"
#include "tests/sdl/sdl_world.h"
#include "tests/sdl/x11_readback.h"

namespace {

// DISPLAY must be set and SDL_VIDEODRIVER either unset or exactly "x11"; with DISPLAY set but
// another driver forced, the tests still skip.
bool onX11() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return std::getenv("DISPLAY") && (!driver || std::string(driver) == "x11");
}

// The error_code overloads turn a missing or unreadable /dev/dri into a set `ec`, which ends the
// loop instead of throwing, and the check falls through to the NVIDIA node.
bool gpuDevice() {
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().filename().string().starts_with("renderD")) return true;
    return std::filesystem::exists("/dev/nvidia0", ec);
}

TEST(RealWindow, OpensDrawsFollowsResizesAndPicksTheRenderer) {
    if (!onX11()) GTEST_SKIP() << "needs an X display: run under xvfb-run";
    SdlWorld w(360, 640);
    ASSERT_TRUE(w.ready());
    EXPECT_TRUE(w.backend->visible());
    // Only a machine without a GPU device has a fixed answer; with one, the choice of renderer is
    // left open.
    if (!gpuDevice()) {
        EXPECT_EQ(w.backend->rendererChoice().kind, rt::RendererKind::Software)
            << w.backend->rendererChoice().why;
        EXPECT_EQ(w.backend->rendererName(), "software");
    }

    w.sprite("Tile/red", {0, 0, 0});
    w.frame();
    EXPECT_EQ(w.backend->framesDrawn(), 1u);
    // The canvas is 1136 units high, so a 360 by 640 window shows about 1136 * 360 / 640 = 639 of
    // width, and (320, 568) is its centre.
    EXPECT_TRUE(near(w.pixel({320, 568}), 0xe0, 0x20, 0x20, 8)) << show(w.pixel({320, 568}));

    // A wider window: the canvas widens to its shape, fills it and is drawn again, the world
    // still centred.
    SDL_SetWindowSize(w.backend->window(), 720, 640);
    // The window system applies a resize in its own time, so frames are run until the viewport
    // follows. After 50 tries of 10 ms the loop gives up and the checks below report the failure.
    for (int i = 0; i < 50 && w.backend->viewport().w != 720; ++i) {
        SDL_Delay(10);
        w.frame();
    }
    const rt::SdlBackend::Viewport vp = w.backend->viewport();
    EXPECT_EQ(vp.x, 0);
    EXPECT_EQ(vp.w, 720);
    EXPECT_EQ(vp.h, 640);
    // 1136 * 720 / 640 = 1278, twice the first width, so the centre moves to x = 639.
    EXPECT_NEAR(w.backend->screen().width, 1136.0f * 720 / 640, 0.5f);
    w.frame();
    EXPECT_GE(w.backend->framesDrawn(), 2u);
    const rt::Vec2 centre{w.backend->screen().width / 2, 568};
    EXPECT_TRUE(near(w.pixel(centre), 0xe0, 0x20, 0x20, 8)) << show(w.pixel(centre));
}

TEST(RealWindow, RedrawnAreasReachTheDisplayWithoutTheRestOfTheWindow) {
    if (!onX11()) GTEST_SKIP() << "needs an X display: run under xvfb-run";
    SdlWorld w(360, 640);
    ASSERT_TRUE(w.ready());
    if (w.backend->rendererName() != "software") GTEST_SKIP() << "drawn by a GPU renderer";
    SDL_Window* window = w.backend->window();
    w.sprite("Tile/red", {0, 0, 0});
    w.frame();  // a whole first frame, through SDL

    // The backend's own partial frame: a second sprite, drawn and shown.
    w.sprite("Tile/red", {0, 6, 0});
    w.frame();
    const rt::Vec2 second = w.screenOf({0, 6, 0});
    const rt::SdlBackend::Viewport vp = w.backend->viewport();
    // Canvas units are scaled to window pixels and shifted by the viewport. Screen y counts
    // upwards and X counts downwards, hence the height minus y.
    const int sx = vp.x + static_cast<int>(second.x * vp.scale);
    const int sy = vp.y + static_cast<int>((w.backend->screen().height - second.y) * vp.scale);
    EXPECT_EQ(shownByTheServer(window, sx, sy), 0xe02020u);

    auto areas = rt::X11Areas::open(window);
    ASSERT_TRUE(areas);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_TRUE(surface);
    // Painted covers x 10..69 and sent only x 10..39, both over y 20..59. So (25, 40) lies in both
    // and (55, 40) is painted but outside the sent area.
    const SDL_Rect painted{10, 20, 60, 40}, sent{10, 20, 30, 40};
    SDL_SetClipRect(surface, nullptr);  // the renderer's last clip
    SDL_FillRect(surface, &painted, SDL_MapRGB(surface->format, 0x20, 0x40, 0xe0));
    // Read after the fill: painting changes only the surface in memory, so this is still the pixel
    // of the last shown frame.
    const unsigned long before = shownByTheServer(window, 55, 40);
    ASSERT_TRUE(areas->send(&sent, 1));
    EXPECT_EQ(shownByTheServer(window, 25, 40), 0x2040e0u);
    EXPECT_EQ(shownByTheServer(window, 55, 40), before) << "painted but not sent";

    // Too much for a copy: the caller sends it through SDL instead.
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    ASSERT_GT(static_cast<long long>(surface->w) * surface->h, rt::X11Areas::kMostPixels);
    EXPECT_FALSE(areas->send(&whole, 1));
    // A refused send must leave the display alone; the blue waiting in the surface at this point
    // would show if any of it had gone out.
    EXPECT_EQ(shownByTheServer(window, 55, 40), before);
}

}  // namespace
