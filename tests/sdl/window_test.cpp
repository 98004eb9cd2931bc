// A real window on an X display (run by its own ctest under xvfb-run; skipped elsewhere).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/sdl/sdl_world.h"

namespace {

bool onX11() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return std::getenv("DISPLAY") && (!driver || std::string(driver) == "x11");
}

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
    if (!gpuDevice()) {
        EXPECT_EQ(w.backend->rendererChoice().kind, rt::RendererKind::Software)
            << w.backend->rendererChoice().why;
        EXPECT_EQ(w.backend->rendererName(), "software");
    }

    w.sprite("Tile/red", {0, 0, 0});
    w.frame();
    EXPECT_EQ(w.backend->framesDrawn(), 1u);
    EXPECT_TRUE(near(w.pixel({320, 568}), 0xe0, 0x20, 0x20, 8)) << show(w.pixel({320, 568}));

    // A wider window: the canvas widens to its shape, fills it and is drawn again, the world
    // still centred.
    SDL_SetWindowSize(w.backend->window(), 720, 640);
    for (int i = 0; i < 50 && w.backend->viewport().w != 720; ++i) {
        SDL_Delay(10);
        w.frame();
    }
    const rt::SdlBackend::Viewport vp = w.backend->viewport();
    EXPECT_EQ(vp.x, 0);
    EXPECT_EQ(vp.w, 720);
    EXPECT_EQ(vp.h, 640);
    EXPECT_NEAR(w.backend->screen().width, 1136.0f * 720 / 640, 0.5f);
    w.frame();
    EXPECT_GE(w.backend->framesDrawn(), 2u);
    const rt::Vec2 centre{w.backend->screen().width / 2, 568};
    EXPECT_TRUE(near(w.pixel(centre), 0xe0, 0x20, 0x20, 8)) << show(w.pixel(centre));
}

}  // namespace
