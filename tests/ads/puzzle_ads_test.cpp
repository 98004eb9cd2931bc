// The puzzle scene with the ads controller on the simulated network: hints paid by a video and
// the interstitial on the way out.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "ads/admob.h"
#include "platform/base/settings.h"
#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene/object.h"
#include "platform/services/ads/sim_ads.h"
#include "platform/ui/ui.h"
#include "puzzle/game_controller.h"
#include "puzzle/puzzle_scene.h"
#include "tests/support/press_ui.h"

namespace {

using Viewer = rt::SimAdsConfig::Viewer;

// The puzzle's debug buttons (clear the stage) are on while it lives.
struct DebugButtons {
    // The last argument replaces a value that is already set. Tests declare this ahead of the
    // world, so the variable is in place before the puzzle scene loads and outlasts the runtime.
    DebugButtons() { setenv("KOROKUJI_DEBUG", "1", 1); }
    // The environment belongs to the whole process, so without this the buttons would carry over
    // into later tests.
    ~DebugButtons() { unsetenv("KOROKUJI_DEBUG"); }
};

// Frames of one fixed step, as the puzzle's own tests run.
struct PuzzleWithAds {
    static constexpr double kFrame = 0.02;

    std::unique_ptr<rt::Settings> settings = rt::makeMemorySettings();
    rt::HeadlessBackend backend;
    rt::Runtime runtime{backend, *settings, 7};
    rt::SimAdNetwork& network;
    // Empty until the Select scene has loaded, which tells "never got there" apart from "got there
    // with the banner hidden".
    std::optional<bool> bannerShownWhenSelectLoaded;

    // The network is installed before the body runs, so it is in place when the ads controller is
    // created at the end. config() is static because it is called while members are still being
    // initialised.
    explicit PuzzleWithAds(double fillRate, Viewer viewer)
        : network(rt::installSimAds(runtime, config(fillRate, viewer))) {
        runtime.resources().setRoot(KOROKUJI_RESOURCE_DIR);
        registerPuzzleScene(runtime);
        // Select has no objects here; its builder just notes the banner's state at the moment the
        // scene is built.
        runtime.registerScene(
            "Select", [this](rt::Runtime&) { bannerShownWhenSelectLoaded = bannerShown(); });
        runtime.create("AdMob").add<ads::AdMob>();  // kept from the app's first scene
    }
    static rt::SimAdsConfig config(double fillRate, Viewer viewer) {
        rt::SimAdsConfig c;
        // A rate of 1 serves every request and 0 serves none, which gives the tests both outcomes
        // without chance.
        c.fillRate = fillRate;
        c.viewer = viewer;
        c.latency = 0.1;
        c.waitForWorker = true;
        return c;
    }

    // Exchange mode, stage 7, until play has started.
    void startPlay() {
        // The mode and stage reach the puzzle through the settings, so they have to be stored
        // before the scene loads.
        settings->setInt("GAMEMODE", 1);
        settings->setInt("STAGENO", 7);
        runtime.loadScene("Puzzle");
        run(3.1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.tick(kFrame);
    }
    // Rounded, not cut, because a quotient such as 3.1 / 0.02 may come out just below 155 and
    // would lose a frame.
    void run(double seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }
    play::GameController& gc() const {
        return *runtime.find("GameController")->get<play::GameController>();
    }
    // True means that the object was found and pressed, not that it reacted: a button that is
    // switched off gives true as well.
    bool click(const std::string& name) {
        rt::Object* o = runtime.find(name);
        if (!o) return false;
        support::pressUi(*this, *o);
        return true;
    }
    bool hintEnabled() const { return runtime.find("HintButton")->get<rt::Button>()->interactable; }
    // The bottom banner (the rectangle has the medium-rectangle size).
    bool bannerShown() const {
        // Both adverts have the banner format, so the size is what tells them apart. With no
        // bottom banner placed the answer is false.
        for (const rt::SimPlacement& p : network.placements())
            if (p.format == rt::AdFormat::Banner && !(p.size == rt::AdSize::mediumRectangle()))
                return p.visible;
        return false;
    }
    // The medium rectangle's view while it is drawn.
    rt::Object* rectangle() const {
        rt::Object* found = nullptr;
        runtime.forEachActive([&](rt::Object& o) {
            // The view's name does not say which advert it holds, so the height picks out the
            // rectangle, which is 250 units high.
            if (o.name() == "AdBannerView" && o.uiRect()->size.y > 200) found = &o;
        });
        return found;
    }
    // The index in Tiles of the tile under the fix marker, or -1 when there is none.
    int fixedTile() const {
        rt::Object* marker = runtime.find("fixSpark(Clone)");
        if (!marker) return -1;
        const play::GameController& c = gc();
        for (size_t i = 0; i < c.Tiles.size(); ++i) {
            const rt::Vec3 d = c.Tiles[i]->position() - marker->position();
            // Only x and y are compared, with a small tolerance for rounding; the marker may lie
            // at another depth than its tile.
            if (std::abs(d.x) < 1e-3f && std::abs(d.y) < 1e-3f) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST(PuzzleAds, WithoutAVideoTheHintButtonStaysOffAndAHintRequestEndsWithoutAHint) {
    PuzzleWithAds w(0, Viewer::Watch);
    w.startPlay();
    EXPECT_FALSE(w.hintEnabled()) << "no video was served";
    // The press goes to a button that is switched off, and the game still must not be left paused
    // or covered by the overlay.
    ASSERT_TRUE(w.click("HintButton"));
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
    // Skip and Person both end without a reward, and Person does so through the close button.
    // Watch is the one case that may fix a tile.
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
        // Long enough for the video to run out and the overlay to close, so the checks below hold
        // for all three viewers.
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
    // With adverts the way out has to wait for the interstitial; without any it must not get stuck
    // waiting for one.
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        DebugButtons debug;
        PuzzleWithAds w(c.fillRate, Viewer::Person);
        w.startPlay();
        EXPECT_TRUE(w.bannerShown());
        ASSERT_TRUE(w.click("debugBtn"));  // clears the stage
        w.run(2);                          // the win panel comes up after 1.5 s
        EXPECT_FALSE(w.bannerShown()) << "the rectangle takes the banner's place";
        EXPECT_EQ(w.rectangle() != nullptr, c.interstitial) << "fill " << c.fillRate;
        ASSERT_TRUE(w.click("StageSelectButton"));
        w.run(1.1);  // the white fade
        if (c.interstitial) {
            ASSERT_TRUE(w.network.fullScreenPlacement());
            // This viewer leaves the advert open until the close button is pressed, so three idle
            // seconds show that the scene does not change behind it.
            w.run(3);
            EXPECT_EQ(w.runtime.activeScene(), "Puzzle") << "left before the advert closed";
            ASSERT_TRUE(w.click("AdCloseButton"));
            w.frames(2);
        }
        EXPECT_EQ(w.runtime.activeScene(), "Select") << "fill " << c.fillRate;
        // The banner was hidden on the win panel, so it has to be back by the time the next scene
        // is built, not some frames later.
        EXPECT_EQ(w.bannerShownWhenSelectLoaded, true);
    }
}

TEST(PuzzleAds, TheWinPanelsButtonsTakePressesWhileTheRectangleIsShown) {
    // Whatever the pixel density: adverts are sized in the canvas's own units.
    for (const float deviceScale : {1.0f, 2.0f, 3.0f}) {
        DebugButtons debug;
        PuzzleWithAds w(1, Viewer::Person);
        rt::ScreenInfo screen;
        screen.deviceScale = deviceScale;
        // Set before the scene loads, so the canvas is laid out for this density from the start.
        w.backend.setScreen(screen);
        w.settings->setInt("GAMEMODE", 2);  // random boards: the panel offers the next one
        w.runtime.loadScene("Puzzle");
        w.run(3.1);
        ASSERT_TRUE(w.click("debugBtn"));
        w.run(2);
        const rt::Object* rect = w.rectangle();
        ASSERT_TRUE(rect) << "the rectangle is on screen, scale " << deviceScale;
        const auto ad = rect->uiRect()->worldRect();
        for (const char* name : {"NextStageButton", "ShareButton"}) {
            const auto b = w.runtime.find(name)->uiRect()->worldRect();
            // A button is clear when it lies wholly past the advert's far edge in y, or wholly to
            // its right or left. One of these gaps is enough.
            EXPECT_TRUE(b.y > ad.y + ad.h || b.x > ad.x + ad.w || b.x + b.w < ad.x)
                << name << " lies clear of the advert, scale " << deviceScale;
        }
        // The scene is called Puzzle before and after, so its name cannot prove a change; the old
        // controller going away can. A weak pointer watches it without keeping it alive.
        const std::weak_ptr<rt::Object> board = w.runtime.find("GameController")->weak();
        ASSERT_TRUE(w.click("NextStageButton"));
        w.run(1.1);  // the white fade, then the interstitial
        ASSERT_TRUE(w.network.fullScreenPlacement()) << "scale " << deviceScale;
        w.run(2.1);
        ASSERT_TRUE(w.click("AdCloseButton"));
        w.frames(2);
        // Something may still hold the old object for a while, so one marked as destroyed counts
        // as gone too.
        EXPECT_TRUE(board.expired() || board.lock()->destroyed())
            << "a new board came, scale " << deviceScale;
        EXPECT_EQ(w.runtime.activeScene(), "Puzzle");
        EXPECT_FALSE(w.runtime.find("WinUI")) << "the new board has no win panel up";
    }
}

}  // namespace
