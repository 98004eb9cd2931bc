/*
 * Plays adverts through a simulated network and checks what each placement hears, what is drawn
 * and which input gets through. A test builds an AdsWorld, creates a placement from its network,
 * sets the handlers and asks for a load; simulated time then has to run before the answer arrives,
 * and show needs that answer first. The clock, the screen and the network are shared by the
 * placements of one world, so one advert on screen, or one cap, can hold back another placement.
 * Most checks compare a log of event words, so both the order and the number of events count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads_world.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/camera.h"
#include "platform/scene/hit_area.h"

namespace {

// A well-formed unit id, used for interstitial, rewarded and banner placements alike, so these
// loads do not fail on the form of the id.
constexpr const char* kUnit = "ca-app-pub-3940256099942544/1033173712";
using Viewer = rt::SimAdsConfig::Viewer;
using Log = std::vector<std::string>;

rt::AdRequest request() {
    return rt::AdRequest::Builder().build();
}

// Notes every event of a placement as a word.
void record(rt::AdEventHandlers& ad, Log& log) {
    // The handlers keep a reference to the log, so it must exist for as long as the placement can
    // still fire. Errors and rewards shrink to a bare word: tests that need an error code set a
    // handler of their own.
    ad.onAdLoaded = [&log] { log.push_back("loaded"); };
    ad.onAdFailedToLoad = [&log](const rt::AdError&) { log.push_back("failed"); };
    ad.onAdOpening = [&log] { log.push_back("opening"); };
    ad.onAdClosed = [&log] { log.push_back("closed"); };
    ad.onAdLeavingApplication = [&log] { log.push_back("leaving"); };
    ad.onAdFailedToShow = [&log](const rt::AdError&) { log.push_back("failed to show"); };
    ad.onUserEarnedReward = [&log](const rt::AdReward&) { log.push_back("reward"); };
}

// Two things are pinned apart: the answer waits for the main loop, and it waits for the latency.
// The frame before the request starts the clock, so askedAt is a time the loop has really reached.
TEST(SimAdNetwork, AnswersReachTheHandlersOnlyOnTheMainLoopAfterTheLatency) {
    rt::SimAdsConfig config;
    config.latency = 0.5;
    AdsWorld w(config);
    w.frames(1);
    auto ad = w.network.createInterstitial(kUnit);
    std::vector<std::thread::id> threads;
    double loadedAt = -1;
    ad->onAdLoaded = [&] {
        threads.push_back(std::this_thread::get_id());
        loadedAt = w.runtime.time().time;
    };
    const double askedAt = w.runtime.time().time;
    ad->loadAd(request());
    // With the worker finished and no frame run since loadAd, a handler called by now could only
    // have been called outside the main loop.
    w.network.awaitWorker();
    EXPECT_TRUE(threads.empty()) << "the worker's answer waits for a frame";
    EXPECT_FALSE(ad->isLoaded());
    // 0.45 s stops short of the 0.5 s latency; the further 0.1 s passes it, at 0.55 s.
    w.run(0.45);
    EXPECT_TRUE(threads.empty()) << "answered before the latency";
    w.run(0.1);
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_EQ(threads[0], std::this_thread::get_id());
    // An answer that falls due between two frames is heard on the next one, hence a tolerance of
    // one frame at 60 a second plus a little for rounding.
    EXPECT_NEAR(loadedAt - askedAt, 0.5, 1.0 / 60 + 1e-6);
    EXPECT_TRUE(ad->isLoaded());
}

// Gives one entry per answer, in the order of the loads, because each load gets 0.15 s to be
// answered before the next is made. The advert is not shown in between, so a load on a placement
// that already holds one must be answered too, or the count would fall short of 40.
std::vector<bool> servedLoads(double fillRate, uint64_t seed) {
    rt::SimAdsConfig config = AdsWorld::quick();
    config.fillRate = fillRate;
    config.seed = seed;
    AdsWorld w(config);
    w.frames(1);
    std::vector<bool> served;
    auto ad = w.network.createRewardedAd(kUnit);
    ad->onAdLoaded = [&] { served.push_back(true); };
    ad->onAdFailedToLoad = [&](const rt::AdError& e) {
        // A refusal by the fill rate has its own code, unlike the InvalidRequest of a malformed
        // unit.
        EXPECT_EQ(e.code, rt::AdError::Code::NoFill);
        served.push_back(false);
    };
    for (int i = 0; i < 40; ++i) {
        ad->loadAd(request());
        w.run(0.15);
    }
    return served;
}

TEST(SimAdNetwork, FillRateDecidesWhichLoadsAreServedAndASeedRepeatsTheAnswers) {
    auto count = [](const std::vector<bool>& v) { return std::count(v.begin(), v.end(), true); };
    EXPECT_EQ(count(servedLoads(1, 3)), 40);
    EXPECT_EQ(count(servedLoads(0, 3)), 0);
    const std::vector<bool> half = servedLoads(0.5, 3);
    ASSERT_EQ(half.size(), 40u);
    // Half of 40 loads is 20 on average; 11 to 29 pass. The margin is wide because this checks the
    // rate, not a particular sequence, and the fixed seed keeps the result the same from run to
    // run.
    EXPECT_GT(count(half), 10);
    EXPECT_LT(count(half), 30);
    EXPECT_EQ(servedLoads(0.5, 3), half);
    // Without this, a generator that ignored its seed would still pass the check for repeated
    // answers.
    EXPECT_NE(servedLoads(0.5, 4), half);
}

// The units break the expected shape in different ways, such as no slash, letters after the slash,
// a missing start or extra text behind the number. Each must fail through the handler exactly
// once, after the usual wait.
TEST(SimAdNetwork, AMalformedAdUnitFailsToLoad) {
    AdsWorld w;
    w.frames(1);
    for (const char* unit : {"", "ca-app-pub-", "ca-app-pub-123", "ca-app-pub-12/ab",
                             "pub-3940256099942544/1033173712", "ca-app-pub-1/2\"; x"}) {
        auto ad = w.network.createInterstitial(unit);
        std::vector<rt::AdError> errors;
        ad->onAdFailedToLoad = [&](const rt::AdError& e) { errors.push_back(e); };
        ad->loadAd(request());
        w.run(0.2);
        // An assertion rather than an expectation, as the next line reads the first error and
        // needs it to be there.
        ASSERT_EQ(errors.size(), 1u) << unit;
        EXPECT_EQ(errors[0].code, rt::AdError::Code::InvalidRequest) << unit;
        EXPECT_FALSE(ad->isLoaded());
    }
}

TEST(SimAdNetwork, APlacementLetGoHearsNothingMoreAndAHandlerMayReplaceItsOwnPlacement) {
    AdsWorld w;
    w.frames(1);
    auto dropped = w.network.createInterstitial(kUnit);
    dropped->onAdLoaded = [] { ADD_FAILURE() << "a released placement was answered"; };
    dropped->loadAd(request());
    // No time has run since loadAd, so the placement goes while its load is still pending and the
    // answer finds nobody to call.
    dropped.reset();

    int loads = 0;
    std::unique_ptr<rt::RewardedAd> ad = w.network.createRewardedAd(kUnit);
    // The assignment below destroys the owner of this running handler, and the statements after it
    // still use the captures. The network's call therefore has to outlast the placement it was
    // made for.
    ad->onAdLoaded = [&] {
        ++loads;
        ad = w.network.createRewardedAd(kUnit);  // destroys the placement being answered
        ad->onAdLoaded = [&] { ++loads; };
        ad->loadAd(request());
    };
    ad->loadAd(request());
    w.run(0.5);
    // One load from the first placement and one from its replacement, whose handler only counts
    // and so ends the chain. The single placement left shows that neither the dropped nor the
    // replaced one stays registered.
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(w.network.placements().size(), 1u);
}

// The second log tells the story: a show before loading fails, the load succeeds, and a show
// during the interstitial fails again but leaves the advert loaded for later.
TEST(SimAdNetwork, AFullScreenAdvertIsShownOncePerLoadAndOneAtATime) {
    AdsWorld w;
    w.frames(1);
    Log first, second;
    auto a = w.network.createInterstitial(kUnit);
    auto b = w.network.createRewardedAd(kUnit);
    record(*a, first);
    record(*b, second);
    b->show();  // nothing loaded yet
    a->loadAd(request());
    b->loadAd(request());
    w.run(0.2);
    a->show();
    // Read before another frame runs, so show itself must use up the advert.
    EXPECT_FALSE(a->isLoaded()) << "the shown advert is used up";
    b->show();  // while the interstitial is on screen
    w.frames(1);
    EXPECT_EQ(first, (Log{"loaded", "opening"}));
    EXPECT_EQ(second, (Log{"failed to show", "loaded", "failed to show"}));
    EXPECT_TRUE(b->isLoaded()) << "an advert that could not show is still there";
}

// A camera over a pressable box, and a scene button on the upper half of the screen.
class Pressable : public rt::Cloneable<Pressable, rt::Behaviour> {
  public:
    // Borrowed from the test, and to be set as soon as the behaviour is added, since a press uses
    // it directly.
    Log* log = nullptr;
    void onPointerDown() override { log->push_back("board"); }
};

// Polls the back key on each update, as a scene would, to tell whether an open advert keeps the
// key from the scene.
class BackWatcher : public rt::Cloneable<BackWatcher, rt::Behaviour> {
  public:
    Log* log = nullptr;
    void update() override {
        if (runtime().backPressed()) log->push_back("back");
    }
};

// The same three inputs are sent before, and again during, the advert; only the first round may
// reach the scene. After the advert closes, a press must get through again.
TEST(SimAdNetwork, AnOpenAdvertDrawsOverEverythingAndTakesEveryPress) {
    AdsWorld w;
    Log presses;
    w.runtime.registerScene("Board", [&](rt::Runtime& rt) {
        rt::Object& cam = rt.create("Main Camera");
        cam.setTag("MainCamera");
        cam.setLocalPosition({0, 0, -10});
        cam.add<rt::Camera>();
        rt::Object& tile = rt.create("tile");
        tile.setLocalPosition({0, -3, 0});
        tile.add<rt::BoxHitArea>(rt::Vec2{2, 2});
        tile.add<Pressable>().log = &presses;
        rt.create("watcher").add<BackWatcher>().log = &presses;
        rt::Object& canvas = rt.create("Canvas");
        // A high sort order makes the check on drawing order mean something: the advert must come
        // above even this canvas.
        canvas.add<rt::Canvas>().sortOrder = 1000;
        canvas.add<rt::UiRect>(rt::Vec2{640, 1136});
        rt::Object& button = rt.create("Top", &canvas);
        button.add<rt::UiRect>(rt::Vec2{640, 400}, rt::Vec2{0.5f, 1});
        // The button is 400 high with its centre 200 below the top of a 1136 high canvas, so it
        // spans 736 to 1136 and the press at y 1000 lands on it.
        button.setLocalPosition({0, -200, 0});
        button.add<rt::Image>();
        button.add<rt::Button>([&] { presses.push_back("button"); });
    });
    w.runtime.loadScene("Board");
    w.frames(2);
    const rt::Vec2 tileAt = w.runtime.mainCamera()->worldToScreen({0, -3, 0});
    const rt::Vec2 buttonAt{320, 1000};
    w.press(tileAt);
    w.press(buttonAt);
    w.backend.backKey();
    w.frames(1);
    // Shows that all three inputs work without an advert; otherwise their absence later would
    // prove nothing.
    ASSERT_EQ(presses, (Log{"board", "button", "back"}));

    auto ad = w.network.createInterstitial(kUnit);
    Log events;
    record(*ad, events);
    ad->loadAd(request());
    w.run(0.2);
    ad->show();
    // Switched on before the presses, so that the frames they run are recorded and lastFrame has
    // the advert's items.
    w.backend.setRecording(true);
    w.press(tileAt);
    w.press(buttonAt);
    w.backend.backKey();
    w.frames(1);
    EXPECT_EQ(presses, (Log{"board", "button", "back"})) << "input went under the advert";
    // The two presses each give a leaving, wherever they land on the advert. The back key adds no
    // word, so it neither reaches the scene nor closes the advert.
    EXPECT_EQ(events, (Log{"loaded", "opening", "leaving", "leaving"}))
        << "a tap on the advert leaves the app";
    const auto& ui = w.backend.lastFrame().ui;
    // Gives the end of the list for a name that was not drawn, which is why presence is asserted
    // before an item is read. Later in the list means drawn on top, so positions can be compared.
    auto drawn = [&](const char* name) {
        return std::find_if(ui.begin(), ui.end(),
                            [&](const rt::DrawItem& d) { return d.object->name() == name; });
    };
    ASSERT_NE(drawn("AdFullScreen"), ui.end());
    EXPECT_GT(drawn("AdFullScreen"), drawn("Top")) << "the advert is drawn below the scene";
    EXPECT_EQ(*drawn("AdFullScreen")->picture, "Ads/interstitial") << "the app's picture";
    ASSERT_NE(drawn("AdTitle"), ui.end());
    EXPECT_EQ(*drawn("AdTitle")->text, "Interstitial title");
    EXPECT_EQ(*drawn("AdText")->text, "Interstitial text");
    EXPECT_GT(drawn("AdTitle"), drawn("AdFullScreen")) << "the words over the picture";

    // Lets the countdown pass, as the close button cannot be clicked before that.
    w.run(2);
    ASSERT_TRUE(w.click("AdCloseButton"));
    w.press(tileAt);
    EXPECT_EQ(presses, (Log{"board", "button", "back", "board"}));
}

// Follows the label from 2 to 1 to gone, and checks that the close button works only at the end of
// that.
TEST(SimAdNetwork, AnInterstitialCountsDownToItsCloseButton) {
    AdsWorld w;
    w.frames(1);
    auto ad = w.network.createInterstitial(kUnit);
    Log events;
    record(*ad, events);
    ad->loadAd(request());
    w.run(0.2);
    ad->show();
    w.frames(1);
    // A missing label reads as "none", so the end of the countdown can be compared like its
    // numbers.
    auto countdown = [&] {
        rt::Object* label = w.runtime.find("AdCountdown");
        return label ? label->get<rt::Label>()->text : std::string("none");
    };
    EXPECT_EQ(countdown(), "2");
    EXPECT_FALSE(w.click("AdCloseButton")) << "offered before the countdown ended";
    w.run(1);
    EXPECT_EQ(countdown(), "1");
    w.run(1);
    EXPECT_EQ(countdown(), "none");
    ASSERT_TRUE(w.click("AdCloseButton"));
    EXPECT_FALSE(w.network.fullScreenPlacement());
    EXPECT_EQ(events, (Log{"loaded", "opening", "closed"}));
}

TEST(SimAdNetwork, AVideosProgressBarMovesWithItsTime) {
    for (const bool video : {true, false}) {
        AdsWorld w;
        w.frames(1);
        // Only one of the two pointers is filled on each pass; the other stays null and is not
        // touched.
        auto rewarded = video ? w.network.createRewardedAd(kUnit) : nullptr;
        auto interstitial = video ? nullptr : w.network.createInterstitial(kUnit);
        if (video)
            rewarded->loadAd(request());
        else
            interstitial->loadAd(request());
        w.run(0.6);
        if (video)
            rewarded->show();
        else
            interstitial->show();
        w.frames(1);
        // A missing or hidden bar gives -1, which no drawn width can be, so the interstitial's
        // check for a negative value means that no bar is in view.
        auto played = [&] {
            const rt::Object* bar = w.runtime.find("AdProgress");
            return bar && bar->activeInHierarchy() ? bar->uiRect()->worldRect().w : -1.0f;
        };
        w.run(1.4);
        const float early = played();
        w.run(2.8);
        const float later = played();
        if (!video) {
            EXPECT_LT(early, 0) << "a bar on an advert that is not a video";
            continue;
        }
        // The full track is 528 of 640 canvas units, scaled to the screen's width; on a screen 640
        // wide it is 528.
        const float track = 528.0f / 640 * w.runtime.screen().width;
        const double seconds = w.network.config().rewardSeconds;
        // The filled part is the share of the reward time played: with 5 s, 1.4 s would fill 528 *
        // 1.4 / 5, about 148. The tolerance of a thirtieth of the track covers the extra frame.
        // The reward time must exceed 4.2 s, or the second sample would lie past the track's end.
        EXPECT_NEAR(early, track * 1.4 / seconds, track / 30);
        EXPECT_NEAR(later, track * 4.2 / seconds, track / 30);
    }
}

// Person leaves the advert open even after the reward, Watch closes it once the reward is earned,
// and Skip closes it before, so it gets no reward. An interstitial has no reward, so there Watch
// and Skip log the same.
TEST(SimAdNetwork, ViewersCloseAdvertsAsTheirModeSays) {
    struct Case {
        Viewer viewer;
        bool rewarded;
        Log events;  // after 7 s on screen
    };
    const Case cases[] = {
        {Viewer::Person, true, {"opening", "reward"}},
        {Viewer::Watch, true, {"opening", "reward", "closed"}},
        {Viewer::Skip, true, {"opening", "closed"}},
        {Viewer::Person, false, {"opening"}},
        {Viewer::Watch, false, {"opening", "closed"}},
        {Viewer::Skip, false, {"opening", "closed"}},
    };
    for (const Case& c : cases) {
        rt::SimAdsConfig config = AdsWorld::quick();
        config.viewer = c.viewer;
        AdsWorld w(config);
        w.frames(1);
        Log events;
        std::unique_ptr<rt::InterstitialAd> interstitial;
        std::unique_ptr<rt::RewardedAd> rewarded;
        if (c.rewarded) {
            rewarded = w.network.createRewardedAd(kUnit);
            record(*rewarded, events);
            rewarded->loadAd(request());
        } else {
            interstitial = w.network.createInterstitial(kUnit);
            record(*interstitial, events);
            interstitial->loadAd(request());
        }
        w.run(0.2);
        // Drops the loaded event, so the table lists only what happens from show onwards.
        events.clear();
        c.rewarded ? rewarded->show() : interstitial->show();
        w.run(7);
        EXPECT_EQ(events, c.events) << static_cast<int>(c.viewer) << " rewarded " << c.rewarded;
        // Checks the network's own state beside the log: after 7 s only the Person's advert still
        // holds the screen.
        EXPECT_EQ(w.network.fullScreenPlacement().has_value(), c.viewer == Viewer::Person);
    }
}

TEST(SimAdNetwork, ABannerIsDrawnAtTheBottomOfTheSafeAreaWhileShownAndLoaded) {
    AdsWorld w;
    // The safe area starts at 20, 60 and is 600 by 1000, off centre on the screen's height, so a
    // banner placed by the whole screen would miss the expected bottom edge.
    w.backend.setScreen({640, 1136, 20, 60, 600, 1000, 2});
    w.frames(1);
    auto banner = w.network.createBannerView(kUnit, {300, 50}, rt::AdPosition::Bottom);
    auto rect =
        w.network.createBannerView(kUnit, rt::AdSize::mediumRectangle(), rt::AdPosition::Bottom);
    Log events;
    record(*banner, events);
    // Counts active objects only, so a hidden banner does not count, whether or not its object
    // still exists.
    auto views = [&] {
        std::vector<rt::Object*> shown;
        w.runtime.forEachActive([&](rt::Object& o) {
            if (o.name() == "AdBannerView") shown.push_back(&o);
        });
        return shown;
    };
    w.frames(1);
    EXPECT_TRUE(views().empty()) << "nothing to show before an advert arrives";
    banner->loadAd(request());
    rect->loadAd(request());
    // Hidden while its load is pending: the advert arrives all the same, and the single view below
    // must be the other banner.
    rect->hide();
    w.run(0.2);
    ASSERT_EQ(views().size(), 1u);
    rt::Object& view = *views()[0];
    EXPECT_EQ(view.get<rt::Image>()->picture, "Ads/banner");
    ASSERT_TRUE(view.find("AdTitle"));
    EXPECT_EQ(view.find("AdTitle")->get<rt::Label>()->text, "Banner title");
    EXPECT_EQ(view.find("AdText")->get<rt::Label>()->text, "Banner text");
    const auto r = view.uiRect()->worldRect();
    EXPECT_FLOAT_EQ(r.w, 300) << "one canvas unit a dp, whatever the pixel density";
    EXPECT_FLOAT_EQ(r.h, 50);
    // World coordinates have their origin at the centre of the 640 by 1136 canvas, so adding 320
    // and 568 turns them into screen ones. Here x is -150, giving -150 + 150 + 320 = 320, and y is
    // -508, giving 60.
    EXPECT_FLOAT_EQ(r.x + r.w / 2 + 320, 20 + 600 / 2) << "centred in the safe area";
    EXPECT_FLOAT_EQ(r.y + 568, 60) << "bottom edge of the safe area";
    for (const char* words : {"AdTitle", "AdText"}) {
        const auto inner = view.find(words)->uiRect()->worldRect();
        EXPECT_TRUE(inner.x >= r.x && inner.x + inner.w <= r.x + r.w && inner.y >= r.y &&
                    inner.y + inner.h <= r.y + r.h)
            << words << " lies on the banner";
    }

    w.press(w.centreOf(view));
    EXPECT_EQ(events, (Log{"loaded", "opening", "leaving", "closed"}));

    banner->hide();
    // No second loadAd is made, so the advert that came while it was hidden must have been kept.
    rect->show();
    w.frames(1);
    ASSERT_EQ(views().size(), 1u);
    EXPECT_EQ(views()[0]->get<rt::Image>()->picture, "Ads/rectangle");
    EXPECT_EQ(views()[0]->find("AdTitle")->get<rt::Label>()->text, "Rectangle title");
    // Letting go of a visible banner takes its view down; the other one is still hidden, so none
    // remain.
    rect.reset();
    w.frames(1);
    EXPECT_TRUE(views().empty());
}

TEST(SimAdNetwork, BannersTakeTheirSizeInDpTimesTheCanvasUnitsPerDp) {
    struct Case {
        float deviceScale, unitsPerDp;
        // Expected size in canvas units. The first three rows change only the pixel density and
        // keep 300 by 250; the last doubles the units per dp and with them both sides.
        float w, h;
    } cases[] = {{1, 1, 300, 250}, {2, 1, 300, 250}, {3, 1, 300, 250}, {2, 2, 600, 500}};
    for (const Case& c : cases) {
        AdsWorld w;
        rt::ScreenInfo s;
        s.deviceScale = c.deviceScale;
        s.unitsPerDp = c.unitsPerDp;
        w.backend.setScreen(s);
        auto rect = w.network.createBannerView(kUnit, rt::AdSize::mediumRectangle(),
                                               rt::AdPosition::Bottom);
        rect->loadAd(request());
        w.run(0.2);
        rt::Object* view = w.runtime.find("AdBannerView");
        ASSERT_TRUE(view && view->activeInHierarchy());
        const auto r = view->uiRect()->worldRect();
        EXPECT_FLOAT_EQ(r.w, c.w) << c.deviceScale << " " << c.unitsPerDp;
        EXPECT_FLOAT_EQ(r.h, c.h) << c.deviceScale << " " << c.unitsPerDp;
    }
}

// The heights agree with 15 percent of the width held between 50 and 90: 320 gives 48 and is
// raised to 50, 400 gives 60, and 800 gives 120 and is cut to 90.
TEST(SimAdNetwork, AdaptiveBannersAreFiftyToNinetyPixelsHigh) {
    AdsWorld w;
    w.frames(1);
    EXPECT_EQ(w.network.anchoredAdaptiveBannerSize(320), (rt::AdSize{320, 50}));
    EXPECT_EQ(w.network.anchoredAdaptiveBannerSize(400), (rt::AdSize{400, 60}));
    EXPECT_EQ(w.network.anchoredAdaptiveBannerSize(800), (rt::AdSize{800, 90}));
    // Landscape: from the screen's height in dp.
    w.backend.setScreen({1136, 640, 0, 0, 1136, 640, 2, 2});
    EXPECT_EQ(w.network.anchoredAdaptiveBannerSize(568), (rt::AdSize{568, 50}));
    // The same pixels at one unit per dp make the screen 640 dp high instead of 320. Fifteen
    // percent of that is 96, cut to 90, where 320 gave 48, raised to 50.
    w.backend.setScreen({1136, 640, 0, 0, 1136, 640, 2, 1});
    EXPECT_EQ(w.network.anchoredAdaptiveBannerSize(1136), (rt::AdSize{1136, 90}));
}

TEST(SimAdNetwork, BadSettingsAreRefused) {
    AdsWorld w;
    for (auto change : std::vector<void (*)(rt::SimAdsConfig&)>{
             [](rt::SimAdsConfig& c) { c.fillRate = 1.5; },
             [](rt::SimAdsConfig& c) { c.fillRate = -0.1; },
             [](rt::SimAdsConfig& c) { c.latency = -1; },
             [](rt::SimAdsConfig& c) { c.interstitialCap = -90; },
             [](rt::SimAdsConfig& c) { c.rewardSeconds = std::numeric_limits<double>::infinity(); },
         }) {
        // Starts from the defaults each time and changes one field, so a throw can only be due to
        // that field.
        rt::SimAdsConfig c;
        change(c);
        EXPECT_THROW(rt::installSimAds(w.runtime, c), std::invalid_argument);
    }
    EXPECT_EQ(rt::adViewerFromName("watch"), Viewer::Watch);
    // Names match by exact case, and an unknown one gives no viewer rather than a default.
    EXPECT_EQ(rt::adViewerFromName("Watch"), std::nullopt);
}

}  // namespace

// Shows one advert, reloads at once, and looks at the placement inside and just after the 90 s
// window. A load held by the cap stays pending instead of failing, so it completes later by
// itself.
TEST(SimAdNetwork, AFrequencyCapHoldsAUnitsNextAdvertUntilItsWindowHasPassed) {
    rt::SimAdsConfig config = AdsWorld::quick();
    config.interstitialCap = 90;
    config.interstitialCloseDelay = 0;
    config.viewer = Viewer::Skip;  // closes each advert as soon as it can
    AdsWorld w(config);
    w.frames(1);
    Log log;
    auto ad = w.network.createInterstitial(kUnit);
    record(*ad, log);
    ad->loadAd(request());
    w.run(0.2);
    ASSERT_TRUE(ad->isLoaded());
    ad->show();
    w.frames(2);
    ASSERT_FALSE(w.network.fullScreenPlacement()) << "the viewer closed it";
    // Read two frames after show, so slightly later than the true start of the window; waiting 90
    // s from here is long enough.
    const double shownAt = w.runtime.time().time;
    ad->loadAd(request());  // reloaded on close, as the ads controller does
    w.run(60);
    EXPECT_FALSE(ad->isLoaded()) << "capped: the load stays pending, nothing to show";
    ad->show();
    w.frames(1);
    EXPECT_EQ(log.back(), "failed to show");
    // Waits out what is left of the window: about 60 s have gone, so some 30 s remain, plus 0.05 s
    // for the frame that delivers the answer.
    w.run(90 - (w.runtime.time().time - shownAt) + 0.05);
    EXPECT_TRUE(ad->isLoaded()) << "the load completes once the window has passed";
    EXPECT_EQ(log.back(), "loaded");
    // One request for each loadAd; neither the cap nor the failed show caused another.
    EXPECT_EQ(w.network.requests().size(), 2u) << "nothing was asked twice";
}

// The rows separate the two conditions: a cap with sharing holds the second unit, while a cap
// without sharing, or sharing with a cap of 0, leaves it loaded.
TEST(SimAdNetwork, UnitsOfASharedCapShowOneAdvertBetweenThemPerWindow) {
    constexpr const char* kOther = "ca-app-pub-3940256099942544/4411468910";
    constexpr const char* kApart = "ca-app-pub-3940256099942544/8691691433";
    struct Case {
        double cap;
        bool shared;
        bool otherLoadedAfterShow;
    };
    for (const Case c : {Case{90, true, false}, Case{90, false, true}, Case{0, true, true}}) {
        rt::SimAdsConfig config = AdsWorld::quick();
        config.interstitialCap = c.cap;
        config.interstitialCloseDelay = 0;
        config.viewer = Viewer::Skip;
        // One group naming both units, so a show of either counts for the other; kApart is left
        // out as the control.
        if (c.shared) config.sharedCaps = {{kUnit, kOther}};
        AdsWorld w(config);
        w.frames(1);
        auto first = w.network.createInterstitial(kUnit);
        auto second = w.network.createInterstitial(kOther);
        auto apart = w.network.createInterstitial(kApart);
        for (auto* ad : {first.get(), second.get(), apart.get()}) ad->loadAd(request());
        w.run(0.2);
        first->show();
        w.frames(2);
        // The second advert had already loaded before the first was shown, so the shared cap must
        // hold back a loaded advert too, not just a pending load.
        EXPECT_EQ(second->isLoaded(), c.otherLoadedAfterShow)
            << "cap " << c.cap << (c.shared ? " shared" : " apart");
        EXPECT_TRUE(apart->isLoaded()) << "a unit outside the cap keeps its advert";
        if (c.otherLoadedAfterShow) continue;
        // 89.5 s and the two frames before it stay within the 90 s window; one more second passes
        // it. No new load is asked for in between, so the advert was held and not lost.
        w.run(89.5);
        EXPECT_FALSE(second->isLoaded());
        w.run(1);
        EXPECT_TRUE(second->isLoaded()) << "the held advert comes back when the window opens";
    }
}
