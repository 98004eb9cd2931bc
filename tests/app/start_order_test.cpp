// A start in a window waits only for what its first frame shows: the splash. The saved progress
// is opened and the title under it made from the next frame on, while the splash is up, so the
// frame that uncovers the title has nothing left to make.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "app/game.h"
#include "app/options.h"
#include "app/window_options.h"
#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/store/lazy_settings.h"
#include "progress/keys.h"
#include "progress/stored_bool.h"

namespace {

// The splash covers windows of every shape, its edges where rounding puts them.
class StartOrder : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(StartOrder, TheFirstFrameMakesTheSplashAloneAndTheTitleIsReadyWhenItGoes) {
    rt::SdlBackend::Options wo = gameWindowOptions();
    wo.windowWidth = GetParam().first;
    wo.windowHeight = GetParam().second;
    wo.rasterCache.clear();  // every picture rasterised here, none read from an earlier run
    std::string error;
    auto window = rt::SdlBackend::open(wo, &error);
    ASSERT_TRUE(window) << error;
    uint64_t framesBeforeTheStore = 0;
    rt::LazySettings store{[&] {
        framesBeforeTheStore = window->framesDrawn();
        auto saved = rt::makeMemorySettings();
        progress::storeBool(*saved, progress::kShowOpeningKey, false);
        return saved;
    }};
    rt::Runtime runtime(*window, store, 1);
    setUpGame(runtime, Options{}, ::testing::TempDir());

    runtime.tick(1.0 / 60);
    ASSERT_EQ(window->framesDrawn(), 1u);
    // The splash shows its mark and the game's name, and no text.
    EXPECT_EQ(window->pictures().rasterised(), 2u) << "only the splash's two pictures";
    EXPECT_FALSE(window->text().fontsOpened()) << "no label is seen under the splash";
    EXPECT_TRUE(store.isOpen()) << "opened once the splash is on screen";
    EXPECT_EQ(framesBeforeTheStore, 1u) << "the splash's frame reads no progress";
    EXPECT_EQ(runtime.findPath("TitleManager"), nullptr);

    runtime.tick(1.0 / 60);
    const size_t underSplash = window->pictures().rasterised();
    EXPECT_GT(underSplash, 10u) << "the title is made while the splash is up";
    EXPECT_TRUE(window->text().fontsOpened());
    EXPECT_EQ(runtime.activeScene(), "Title");

    // Up to the last frame of the splash, and the one after it.
    while (runtime.time().time < 1.9) runtime.tick(1.0 / 60);
    const size_t beforeUncovering = window->pictures().rasterised();
    const uint64_t drawn = window->framesDrawn();
    while (window->framesDrawn() == drawn || runtime.time().time < 2.1) runtime.tick(1.0 / 60);
    EXPECT_EQ(window->pictures().rasterised(), beforeUncovering)
        << "the title's pictures were ready when the splash went";
}

// A QA script that asks for a scene of its own before the first frame plays on it: the title
// the start brings in after the splash's frame does not take its place.
TEST(StartOrder, ASceneAskedForBeforeTheFirstFrameIsKept) {
    auto store = rt::makeMemorySettings();
    store->setInt(progress::kSoundKey, 0);  // the player switched the sound off
    rt::HeadlessBackend backend;
    rt::Runtime runtime(backend, *store, 1);
    setUpGame(runtime, Options{}, ::testing::TempDir());
    runtime.loadScene("Select");
    for (int i = 0; i < 10; ++i) runtime.tick(1.0 / 60);
    EXPECT_EQ(runtime.activeScene(), "Select");
    EXPECT_EQ(runtime.findPath("TitleManager"), nullptr);
    EXPECT_EQ(runtime.audio().masterVolume(), 0.0f) << "the player's sound switch still applies";
}

// A web page's saved progress comes back from the browser's storage while the game starts: the
// splash shows meanwhile, and the store is opened and the title brought in only once it is back.
TEST(StartOrder, TheStoreWaitsForTheSavedProgressToComeBack) {
    bool back = false;
    int opened = 0;
    rt::LazySettings store{[&] {
        ++opened;
        EXPECT_TRUE(back) << "opened before the saved progress was back";
        return rt::makeMemorySettings();
    }};
    rt::HeadlessBackend backend;
    rt::Runtime runtime(backend, store, 1);
    setUpGame(runtime, Options{}, ::testing::TempDir(), nullptr, [&] { return back; });
    for (int i = 0; i < 20; ++i) runtime.tick(1.0 / 60);
    EXPECT_EQ(opened, 0);
    EXPECT_NE(runtime.findPath("Splash"), nullptr);
    EXPECT_TRUE(runtime.activeScene().empty());

    back = true;
    for (int i = 0; i < 3; ++i) runtime.tick(1.0 / 60);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(runtime.activeScene().empty()) << "the title (or the first start's story)";
}

INSTANTIATE_TEST_SUITE_P(Windows, StartOrder,
                         ::testing::Values(std::pair{720, 1280}, std::pair{648, 1150},
                                           std::pair{900, 1200}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
