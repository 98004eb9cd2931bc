/*
 * Drives the ads controller through whole scenes on a simulated runtime and ad network, then
 * checks what the network was asked for and what the scene was told. Most tests open a scene in a
 * Game, which builds an AdMob and, in Puzzle and Select, a fake listener that logs callbacks into
 * the Game's Calls. Simulated time has to be stepped by hand, so a load or a callback shows up
 * only after enough frames have run. The last test leaves the simulated network out.
 */
#include "ads/admob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <thread>
#include <vector>

#include "ads/ad_callbacks.h"
#include "ads/ad_settings.h"
#include "ads_world.h"
#include "platform/scene/behaviour.h"

namespace {

using ads::AdMob;
using Viewer = rt::SimAdsConfig::Viewer;
using Log = std::vector<std::string>;

// The game's own ad units, as a release build would set them (Android and iOS).
constexpr const char* kBanner = "ca-app-pub-1111111111111111/1000000001";
constexpr const char* kRect = "ca-app-pub-1111111111111111/1000000002";
constexpr const char* kInterstitial = "ca-app-pub-1111111111111111/1000000003";
constexpr const char* kInterstitial2 = "ca-app-pub-1111111111111111/1000000004";
constexpr const char* kReward = "ca-app-pub-1111111111111111/1000000005";
// One identifier serves all the iOS fields; a request made with it would match none of the units
// expected below.
constexpr const char* kIosUnit = "ca-app-pub-2222222222222222/2000000000";

// What the scene controllers were told, and on which thread.
struct Calls {
    Log log;
    std::vector<std::thread::id> threads;
    void note(const char* what) {
        log.push_back(what);
        threads.push_back(std::this_thread::get_id());
    }
};

// Logs the callbacks of the puzzle scene. The calls pointer is null until the scene builder sets
// it, which must happen before an advert can close.
class FakeGameController : public rt::Cloneable<FakeGameController, rt::Behaviour>,
                           public ads::PuzzleAdListener {
  public:
    Calls* calls = nullptr;
    void CloseInterstitial() override { calls->note("CloseInterstitial"); }
    void CloseRewardMovie() override { calls->note("CloseRewardMovie"); }
    void GetReward() override { calls->note("GetReward"); }
};

// Its interstitial callback has another name than the puzzle's, which lets a test tell which scene
// was called.
class FakeSelectManager : public rt::Cloneable<FakeSelectManager, rt::Behaviour>,
                          public ads::SelectAdListener {
  public:
    Calls* calls = nullptr;
    void HideInterAD() override { calls->note("HideInterAD"); }
    void CloseRewardMovie() override { calls->note("CloseRewardMovie"); }
    void GetReward() override { calls->note("GetReward"); }
};

// Three scenes, each carrying its own ads controller as the game's scenes do.
struct Game : AdsWorld {
    Calls calls;
    // Copied by addAdMob when a scene is built, so set it before open.
    bool testMode = false;

    // The scene builders capture this Game, so it must not be moved or copied. Title has no
    // listener: a video closed there has nobody to tell.
    explicit Game(const rt::SimAdsConfig& config = quick()) : AdsWorld(config) {
        runtime.registerScene("Title", [this](rt::Runtime& rt) { addAdMob(rt); });
        runtime.registerScene("Puzzle", [this](rt::Runtime& rt) {
            addAdMob(rt);
            rt.create("GameController").add<FakeGameController>().calls = &calls;
        });
        runtime.registerScene("Select", [this](rt::Runtime& rt) {
            addAdMob(rt);
            rt.create("SelectManager").add<FakeSelectManager>().calls = &calls;
        });
    }
    void addAdMob(rt::Runtime& rt) {
        AdMob& a = rt.create("AdMob").add<AdMob>();
        a.Android_BannerID = kBanner;
        a.Android_RectID = kRect;
        a.Android_InterstitialID = kInterstitial;
        a.Android_Interstitial2ID = kInterstitial2;
        a.Android_RewardID = kReward;
        a.iOS_BannerID = a.iOS_RectID = a.iOS_InterstitialID = a.iOS_Interstitial2ID =
            a.iOS_RewardID = kIosUnit;
        a.isTestMode = testMode;
    }
    // Loads the scene and waits until the first adverts have arrived.
    void open(const char* scene) {
        runtime.loadScene(scene);
        run(0.3);
    }
    AdMob& admob() { return *AdMob::instance(); }
    // A placement can be visible before its advert has arrived; the creative tells the two apart.
    bool drawn(const char* unit) const {
        auto p = placement(unit);
        return p && p->visible && p->creative > 0;
    }
};

TEST(AdMob, ALaterCopyDestroysItselfAndTheFirstKeepsItsPlacements) {
    Game g;
    g.open("Title");
    AdMob* first = AdMob::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ads::AdsController::instance(), first);
    std::vector<uint64_t> before;
    for (const auto& p : g.network.placements()) before.push_back(p.id);
    ASSERT_EQ(before.size(), 5u);

    g.open("Puzzle");
    g.open("Select");
    EXPECT_EQ(AdMob::instance(), first);
    EXPECT_EQ(ads::AdsController::instance(), first);
    // Each scene load adds an AdMob, so a copy that failed to remove itself would raise the count
    // above 1.
    int copies = 0;
    g.runtime.forEach([&](rt::Object& o) { copies += o.get<AdMob>() != nullptr; });
    EXPECT_EQ(copies, 1);
    std::vector<uint64_t> after;
    for (const auto& p : g.network.placements()) after.push_back(p.id);
    EXPECT_EQ(after, before);
}

TEST(AdMob, TestModeAsksForThePublishedTestUnitsWhateverIdentifiersAreSet) {
    struct Case {
        bool testMode;
        Log units;  // banner, rectangle, interstitial, interstitial 2, rewarded
    };
    const Case cases[] = {
        {true,
         {AdMob::kTestBannerUnit, AdMob::kTestBannerUnit, AdMob::kTestInterstitialUnit,
          AdMob::kTestInterstitialUnit, AdMob::kTestRewardUnit}},
        {false, {kBanner, kRect, kInterstitial, kInterstitial2, kReward}},
    };
    for (const Case& c : cases) {
        Game g;
        g.testMode = c.testMode;
        g.open("Title");
        Log units;
        // Units are compared in the order of the requests, so the order of loading at start is
        // part of what is checked.
        for (const auto& r : g.network.requests()) units.push_back(r.adUnitId);
        EXPECT_EQ(units, c.units) << "test mode " << c.testMode;
    }
}

TEST(AdMob, EveryRequestListsBothTestDevices) {
    Game g;
    g.open("Puzzle");
    g.admob().Hide_Banner();
    g.admob().Show_Rect();
    g.admob().Hide_Rect();
    ASSERT_TRUE(g.admob().Show_Interstitial2());
    g.run(2.1);
    ASSERT_TRUE(g.click("AdCloseButton"));
    g.frames(2);
    const auto requests = g.network.requests();
    // Five first loads, then one each for the banner when hidden, the rectangle after its turn and
    // the interstitial after its close: 5 + 3 = 8.
    ASSERT_EQ(requests.size(), 8u);
    const std::vector<std::string> devices(ads::settings::kTestDeviceIds.begin(),
                                           ads::settings::kTestDeviceIds.end());
    for (const auto& r : requests) EXPECT_EQ(r.testDevices, devices) << r.adUnitId;
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_NE(devices[0], devices[1]);
    for (const std::string& d : devices) {
        EXPECT_EQ(d.size(), 32u);
        // The parameter is unsigned char because isxdigit is undefined for negative values other
        // than EOF.
        EXPECT_TRUE(std::all_of(d.begin(), d.end(), [](unsigned char ch) {
            return std::isxdigit(ch) != 0;
        })) << d;
    }
}

TEST(AdMob, TheBannerSpansTheSafeAreaFromStartAndGivesWayToTheRectangle) {
    Game g;
    // The safe area starts at x = 20 and is 600 wide on a 640 screen. At 2 units a dp that is 300;
    // the whole width would give 320. It is set before the scene loads because the banner takes
    // its size then.
    g.backend.setScreen({640, 1136, 20, 0, 600, 1136, 2, 2});
    g.open("Puzzle");
    ASSERT_TRUE(g.placement(kBanner));
    EXPECT_EQ(g.placement(kBanner)->size, (rt::AdSize{300, 50})) << "600 units at 2 units a dp";
    EXPECT_TRUE(g.drawn(kBanner));
    EXPECT_FALSE(g.drawn(kRect)) << "the rectangle is hidden from its creation";
    const int firstBanner = g.placement(kBanner)->creative;

    // The win screen.
    g.admob().Hide_Banner();
    g.admob().Show_Rect();
    g.run(0.2);
    EXPECT_FALSE(g.drawn(kBanner));
    EXPECT_TRUE(g.drawn(kRect));
    // Leaving it.
    g.admob().Hide_Rect();
    g.admob().Show_Banner();
    // One frame is enough because the new advert was requested when the banner was hidden and
    // arrived during the 0.2 s above.
    g.frames(1);
    EXPECT_FALSE(g.drawn(kRect));
    EXPECT_TRUE(g.drawn(kBanner));
    EXPECT_NE(g.placement(kBanner)->creative, firstBanner) << "the banner shows a fresh advert";
    EXPECT_EQ(g.placement(kBanner)->loadsRequested, 2);
    EXPECT_EQ(g.placement(kRect)->loadsRequested, 2);
}

TEST(AdMob, AnInterstitialShowsOnlyOnceLoadedAndItsCloseCallsItsSceneBackThenReloads) {
    struct Case {
        const char* scene;
        bool (AdMob::*show)();
        const char* unit;
        const char* callback;
    };
    const Case cases[] = {
        {"Select", &AdMob::Show_Interstitial, kInterstitial, "HideInterAD"},
        {"Puzzle", &AdMob::Show_Interstitial2, kInterstitial2, "CloseInterstitial"},
    };
    for (const Case& c : cases) {
        Game g;
        // The helper open() would wait 0.3 s, long enough for the advert to arrive; two frames
        // leave it still loading.
        g.runtime.loadScene(c.scene);
        g.frames(2);
        EXPECT_FALSE((g.admob().*c.show)()) << "shown before its advert arrived";
        EXPECT_FALSE(g.network.fullScreenPlacement());
        g.run(0.2);
        ASSERT_TRUE((g.admob().*c.show)()) << c.scene;
        EXPECT_EQ(g.network.fullScreenPlacement(), g.placement(c.unit)->id);
        EXPECT_FALSE((g.admob().*c.show)()) << "an advert is shown once";
        g.run(2);
        ASSERT_TRUE(g.click("AdCloseButton"));
        g.frames(1);
        EXPECT_EQ(g.calls.log, Log{c.callback});
        // The interstitial keeps its placement and loads again, so its count goes from 1 to 2; the
        // rewarded video gets a new placement instead.
        EXPECT_EQ(g.placement(c.unit)->loadsRequested, 2) << "a fresh advert is asked for";
        g.run(0.2);
        EXPECT_TRUE((g.admob().*c.show)()) << "the fresh advert shows";
    }
}

TEST(AdMob, AnInterstitialWhoseFirstLoadFailedIsNeverRetried) {
    rt::SimAdsConfig config = AdsWorld::quick();
    // No request is filled, so the first load of the interstitial and of the video both fail.
    config.fillRate = 0;
    Game g(config);
    g.open("Select");
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(g.admob().Show_Interstitial());
        g.run(1);
    }
    // Still the one load from the start, after three refused shows a second apart: a refusal must
    // not trigger a new request.
    EXPECT_EQ(g.placement(kInterstitial)->loadsRequested, 1);
    EXPECT_TRUE(g.calls.log.empty());
    EXPECT_FALSE(g.admob().isPreparedReward());
    EXPECT_FALSE(g.admob().PlayRewardVideo()) << "no video was served";
    EXPECT_FALSE(g.network.fullScreenPlacement());
}

TEST(AdMob, AClosedVideoTellsTheActiveSceneAndPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* scene;
        Viewer viewer;
        double closeAfter;  // a person presses the close button after this long
        Log told;
    };
    // The Person rows for Puzzle bracket the moment a video counts as watched: 2 s is too short,
    // 5.5 s is enough. The Title row expects an empty log, since no listener lives there, yet the
    // video must still be replaced.
    const Case cases[] = {
        {"Puzzle", Viewer::Watch, 0, {"CloseRewardMovie", "GetReward"}},
        {"Puzzle", Viewer::Skip, 0, {"CloseRewardMovie"}},
        {"Puzzle", Viewer::Person, 2, {"CloseRewardMovie"}},
        {"Puzzle", Viewer::Person, 5.5, {"CloseRewardMovie", "GetReward"}},
        {"Select", Viewer::Watch, 0, {"CloseRewardMovie", "GetReward"}},
        {"Select", Viewer::Person, 1, {"CloseRewardMovie"}},
        {"Title", Viewer::Watch, 0, {}},
    };
    for (const Case& c : cases) {
        rt::SimAdsConfig config = AdsWorld::quick();
        config.viewer = c.viewer;
        Game g(config);
        g.open(c.scene);
        ASSERT_TRUE(g.admob().isPreparedReward());
        const uint64_t video = g.placement(kReward)->id;
        ASSERT_TRUE(g.admob().PlayRewardVideo());
        if (c.viewer == Viewer::Person) {
            g.run(c.closeAfter);
            // Even at 5.5 s, with enough watched for the reward, nothing is told until the close.
            EXPECT_TRUE(g.calls.log.empty()) << "told before the video closed";
            ASSERT_TRUE(g.click("AdCloseButton"));
        } else {
            g.run(6);
        }
        g.frames(1);
        const std::string what = std::string(c.scene) + " viewer " +
                                 std::to_string(static_cast<int>(c.viewer)) + " after " +
                                 std::to_string(c.closeAfter);
        EXPECT_EQ(g.calls.log, c.told) << what;
        for (std::thread::id t : g.calls.threads) EXPECT_EQ(t, std::this_thread::get_id());
        EXPECT_FALSE(g.admob().isEarnedReward) << what;
        // The shown video is gone from the network and a single new placement takes its place, so
        // the id changes.
        ASSERT_EQ(g.placementsOf(kReward).size(), 1u);
        EXPECT_NE(g.placement(kReward)->id, video) << "a new video is made for next time";
        g.run(0.2);
        EXPECT_TRUE(g.admob().isPreparedReward()) << what;
    }
}

TEST(AdMob, AVideoThatCannotShowCountsAsClosedWithoutReward) {
    Game g;
    g.open("Puzzle");
    // The open interstitial holds the screen, which makes the video fail to show although it is
    // loaded.
    ASSERT_TRUE(g.admob().Show_Interstitial2());
    ASSERT_TRUE(g.admob().PlayRewardVideo()) << "a video is loaded, so the scene waits";
    g.frames(1);  // the network reports it cannot show over the interstitial
    // The failure is told as a plain close, with no GetReward, so a scene waiting after
    // PlayRewardVideo returned true can go on.
    EXPECT_EQ(g.calls.log, Log{"CloseRewardMovie"});
    g.run(2);
    ASSERT_TRUE(g.click("AdCloseButton"));
    g.frames(1);
    EXPECT_EQ(g.calls.log, (Log{"CloseRewardMovie", "CloseInterstitial"}));
    g.run(0.2);
    EXPECT_TRUE(g.admob().isPreparedReward());
}

TEST(AdMob, WithoutAnAdsSdkNothingIsShownAndNothingBreaks) {
    // Built by hand rather than as a Game, whose world brings the simulated network. Here the show
    // calls must return false, so that a scene does not wait for a close that never comes.
    std::unique_ptr<rt::Settings> settings = rt::makeMemorySettings();
    rt::HeadlessBackend backend;
    rt::Runtime runtime(backend, *settings);
    runtime.registerScene("Puzzle", [](rt::Runtime& rt) { rt.create("AdMob").add<AdMob>(); });
    runtime.loadScene("Puzzle");
    for (int i = 0; i < 30; ++i) runtime.tick(1.0 / 60);
    AdMob& admob = *AdMob::instance();
    admob.Show_Banner();
    admob.Hide_Banner();
    admob.Show_Rect();
    admob.Hide_Rect();
    EXPECT_FALSE(admob.Show_Interstitial());
    EXPECT_FALSE(admob.Show_Interstitial2());
    EXPECT_FALSE(admob.isPreparedReward());
    EXPECT_FALSE(admob.PlayRewardVideo());
}

}  // namespace
