// The puzzle scene with the ads controller on the simulated network: hints paid by a video and
// the interstitial on the way out.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "ads/admob.h"
#include "platform/headless_backend.h"
#include "platform/object.h"
#include "platform/resources.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "platform/sim_ads/sim_ads.h"
#include "platform/ui.h"
#include "puzzle/game_controller.h"
#include "puzzle/puzzle_scene.h"

namespace {

using Viewer = rt::SimAdsConfig::Viewer;

// Frames of one fixed step, as the puzzle's own tests run.
struct PuzzleWithAds {
    static constexpr double kFrame = 0.02;

    std::unique_ptr<rt::Settings> settings = rt::makeMemorySettings();
    rt::HeadlessBackend backend;
    rt::Runtime runtime{backend, *settings, 7};
    rt::SimAdNetwork& network;
    std::optional<bool> bannerShownWhenSelectLoaded;

    explicit PuzzleWithAds(double fillRate, Viewer viewer)
        : network(rt::installSimAds(runtime, config(fillRate, viewer))) {
        runtime.resources().setRoot(KOROKUJI_RESOURCE_DIR);
        registerPuzzleScene(runtime);
        runtime.registerScene(
            "Select", [this](rt::Runtime&) { bannerShownWhenSelectLoaded = bannerShown(); });
        runtime.create("AdMob").add<ads::AdMob>();  // kept from the app's first scene
    }
    static rt::SimAdsConfig config(double fillRate, Viewer viewer) {
        rt::SimAdsConfig c;
        c.fillRate = fillRate;
        c.viewer = viewer;
        c.latency = 0.1;
        c.waitForWorker = true;
        return c;
    }

    // Exchange mode, stage 7, until play has started.
    void startPlay() {
        settings->setInt("GAMEMODE", 1);
        settings->setInt("STAGENO", 7);
        runtime.loadScene("Puzzle");
        run(3.1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.tick(kFrame);
    }
    void run(double seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }
    play::GameController& gc() const {
        return *runtime.find("GameController")->get<play::GameController>();
    }
    bool click(const std::string& name) {
        rt::Object* o = runtime.find(name);
        if (!o) return false;
        const auto r = o->uiRect()->worldRect();
        const rt::ScreenInfo s = runtime.screen();
        const rt::Vec2 at{r.x + r.w / 2 + s.width / 2, r.y + r.h / 2 + s.height / 2};
        backend.pointerDown(at);
        frames(1);
        backend.pointerUp(at);
        frames(1);
        return true;
    }
    bool hintEnabled() const { return runtime.find("HintButton")->get<rt::Button>()->interactable; }
    // The bottom banner (the rectangle has the medium-rectangle size).
    bool bannerShown() const {
        for (const rt::SimPlacement& p : network.placements())
            if (p.format == rt::AdFormat::Banner && !(p.size == rt::AdSize::mediumRectangle()))
                return p.visible;
        return false;
    }
    // The index in Tiles of the tile under the fix marker, or -1 when there is none.
    int fixedTile() const {
        rt::Object* marker = runtime.find("fixSpark(Clone)");
        if (!marker) return -1;
        const play::GameController& c = gc();
        for (size_t i = 0; i < c.Tiles.size(); ++i) {
            const rt::Vec3 d = c.Tiles[i]->position() - marker->position();
            if (std::abs(d.x) < 1e-3f && std::abs(d.y) < 1e-3f) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST(PuzzleAds, WithoutAVideoTheHintButtonStaysOffAndAHintRequestEndsWithoutAHint) {
    PuzzleWithAds w(0, Viewer::Watch);
    w.startPlay();
    EXPECT_FALSE(w.hintEnabled()) << "no video was served";
    w.gc().PushHintButton();
    w.run(2);
    EXPECT_FALSE(w.gc().pause);
    EXPECT_FALSE(w.runtime.find("noizObj")) << "the overlay has closed";
    EXPECT_EQ(w.fixedTile(), -1);
}

TEST(PuzzleAds, AHintVideoFixesATileOnlyWhenWatchedToTheEnd) {
    struct Case {
        Viewer viewer;
        bool fixes;
    };
    for (const Case c :
         {Case{Viewer::Skip, false}, Case{Viewer::Person, false}, Case{Viewer::Watch, true}}) {
        PuzzleWithAds w(1, c.viewer);
        w.startPlay();
        ASSERT_TRUE(w.hintEnabled());
        ASSERT_TRUE(w.click("HintButton"));
        w.run(1.1);  // the overlay fades in, then the video starts
        if (c.viewer != Viewer::Skip) {
            ASSERT_TRUE(w.network.fullScreenPlacement()) << "the video is on screen";
            EXPECT_TRUE(w.gc().pause);
        }
        if (c.viewer == Viewer::Person) {
            w.run(1);
            ASSERT_TRUE(w.click("AdCloseButton"));  // closed early
        }
        w.run(6.5);
        EXPECT_FALSE(w.network.fullScreenPlacement());
        EXPECT_FALSE(w.gc().pause) << "play resumes";
        EXPECT_FALSE(w.runtime.find("noizObj"));
        const int fixed = w.fixedTile();
        EXPECT_EQ(fixed >= 0, c.fixes) << static_cast<int>(c.viewer);
        if (fixed >= 0) {
            EXPECT_TRUE(w.gc().isTileCorrect(fixed)) << "fixed at home, upright";
        }
        EXPECT_TRUE(w.hintEnabled()) << "a new video is ready for the next hint";
    }
}

TEST(PuzzleAds, LeavingTheWinScreenWaitsForTheInterstitialAndBringsTheBannerBack) {
    struct Case {
        double fillRate;
        bool interstitial;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        PuzzleWithAds w(c.fillRate, Viewer::Person);
        w.startPlay();
        EXPECT_TRUE(w.bannerShown());
        w.gc().PushDebugClear();
        w.run(2);  // the win panel comes up after 1.5 s
        EXPECT_FALSE(w.bannerShown()) << "the rectangle takes the banner's place";
        w.gc().PushSelectButton();  // the win panel's stage-select button
        w.run(1.1);                 // the white fade
        if (c.interstitial) {
            ASSERT_TRUE(w.network.fullScreenPlacement());
            w.run(3);
            EXPECT_EQ(w.runtime.activeScene(), "Puzzle") << "left before the advert closed";
            ASSERT_TRUE(w.click("AdCloseButton"));
            w.frames(2);
        }
        EXPECT_EQ(w.runtime.activeScene(), "Select") << "fill " << c.fillRate;
        EXPECT_EQ(w.bannerShownWhenSelectLoaded, true);
    }
}

}  // namespace
