/*
 * Runs five advert placements over the runtime's ads SDK, each held in its own view. A placement
 * goes through the same steps: prepare creates the view and hooks its callbacks, request loads an
 * advert into it, and show puts it on screen. When a full-screen advert closes, its handler finds
 * the scene controller by object name, calls it, and gets the next advert loading. The reward flag
 * links two separate events of the video, earning and closing. One instance registers itself in
 * awake and lives across scenes; later copies mark themselves as duplicates and create no views.
 */
#include "ads/admob.h"

#include "ads/ad_callbacks.h"
#include "ads/ad_settings.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"

namespace ads {

namespace {

#if defined(__APPLE__)
constexpr bool kRunsOnIos = true;
#else
constexpr bool kRunsOnIos = false;
#endif

// Returns a reference to one of its arguments, so the result is good only as long as they are; the
// callers copy it into a string of their own.
const std::string& forThisPlatform(const std::string& android, const std::string& ios) {
    return kRunsOnIos ? ios : android;
}

// The callbacks of the scene controller on the scene object `name`, if it is there.
template <class Listener>
Listener* findListener(const rt::Runtime& runtime, std::string_view name) {
    // Looked up again for each callback and not kept, since the controllers come and go with their
    // scenes while the ads object stays. Callers must check for null.
    rt::Object* o = runtime.find(name);
    return o ? o->get<Listener>() : nullptr;
}

// The two scene controllers the adverts call back, found by their scene-object names.
PuzzleAdListener* puzzleController(const rt::Runtime& runtime) {
    return findListener<PuzzleAdListener>(runtime, "GameController");
}
SelectAdListener* selectController(const rt::Runtime& runtime) {
    return findListener<SelectAdListener>(runtime, "SelectManager");
}

}  // namespace

// Starts from the build settings; the scene may overwrite these public fields afterwards. A
// prepare method reads them when it creates its view, so a change made later takes effect only at
// the next prepare.
AdMobSceneFields::AdMobSceneFields()
    : Android_BannerID(settings::kAndroidBannerId),
      iOS_BannerID(settings::kIosBannerId),
      Android_RectID(settings::kAndroidRectId),
      iOS_RectID(settings::kIosRectId),
      Android_InterstitialID(settings::kAndroidInterstitialId),
      iOS_InterstitialID(settings::kIosInterstitialId),
      Android_Interstitial2ID(settings::kAndroidInterstitial2Id),
      iOS_Interstitial2ID(settings::kIosInterstitial2Id),
      Android_RewardID(settings::kAndroidRewardId),
      iOS_RewardID(settings::kIosRewardId),
      isTestMode(settings::kTestMode) {}

AdMob::AdMob() = default;

// Being static, this reads the build settings and not the identifiers set on an instance.
std::vector<std::string> AdMob::interstitialUnits() {
    return {std::string(kTestInterstitialUnit), std::string(settings::kAndroidInterstitialId),
            std::string(settings::kIosInterstitialId),
            std::string(settings::kAndroidInterstitial2Id),
            std::string(settings::kIosInterstitial2Id)};
}

// The comparison keeps a dying duplicate from unregistering the live controller. After onDestroy
// has run on the live one, the instance is already null and nothing happens here.
AdMob::~AdMob() {
    if (AdsController::instance() == this) setInstance(nullptr);
}

std::unique_ptr<rt::Component> AdMob::clone() const {
    auto copy = std::make_unique<AdMob>();
    // Assigns only the scene-field part of the object. The views, the duplicate mark and the
    // reward flag keep the fresh values of a new AdMob.
    static_cast<AdMobSceneFields&>(*copy) = *this;
    return copy;
}

// Null when the runtime offers no ads service. Each prepare method then returns before touching
// its view, which is why the show, hide and request methods check their view for null.
rt::AdsSdk* AdMob::sdk() const {
    return runtime().service<rt::AdsSdk>();
}

// --- life ----------------------------------------------------------------------------------

void AdMob::awake() {
    if (AdsController::instance()) {
        // A later scene brought its own copy: the first one and its placements stay.
        duplicate_ = true;
        // The duplicate mark also makes start and onDestroy return at once, should they still be
        // called on this copy.
        setEnabled(false);
        runtime().destroy(object());
        return;
    }
    setInstance(this);
    runtime().dontDestroyOnLoad(object());
}

void AdMob::start() {
    if (duplicate_) return;
    // The completion callback is empty: the placements below are prepared without waiting for the
    // initialisation to finish.
    if (rt::AdsSdk* s = sdk()) s->initialize([] {});
    Prepare_Banner();
    // The rectangle goes through its init method because that hides it after preparing; it shares
    // the bottom position with the banner, which is not hidden here.
    Init_Rect();
    Prepare_Interstitial();
    Prepare_Interstitial2();
    Prepare_Reward();
}

void AdMob::onDestroy() {
    // A duplicate never created views and never registered, so there is nothing to undo.
    if (duplicate_) return;
    bannerView.reset();
    rectView.reset();
    interstitialView.reset();
    interstitial2View.reset();
    rewardedAd.reset();
    if (AdsController::instance() == this) setInstance(nullptr);
}

rt::AdRequest AdMob::GetAdRequest() const {
    rt::AdRequest::Builder builder;
    for (std::string_view device : settings::kTestDeviceIds)
        builder.addTestDevice(std::string(device));
    return builder.build();
}

// --- banner --------------------------------------------------------------------------------

void AdMob::Show_Banner() {
    // Without a view, one is created and starts loading, and the call ends there; show() is used
    // only on a view that already exists, such as one hidden earlier.
    if (!bannerView) {
        Prepare_Banner();
        return;
    }
    bannerView->show();
}

void AdMob::Hide_Banner() {
    if (!bannerView) return;
    bannerView->hide();
    Request_Banner();  // a fresh advert waits in the hidden banner
}

void AdMob::Prepare_Banner() {
    rt::AdsSdk* s = sdk();
    if (!s) return;
    const std::string unit =
        isTestMode ? std::string(kTestBannerUnit) : forThisPlatform(Android_BannerID, iOS_BannerID);
    // The adaptive banner spans the safe area, measured in device-independent pixels.
    const rt::ScreenInfo screen = runtime().screen();
    // Falls back to the full width when no safe width is known, and to a scale of 1 so that the
    // division never meets zero. The result is cut to whole pixels: 1080 units at 3 units per dp
    // give 360, and at 2.75 they give 392.
    const float units = screen.safeWidth > 0 ? screen.safeWidth : screen.width;
    const float perDp = screen.unitsPerDp > 0 ? screen.unitsPerDp : 1;
    const int width = static_cast<int>(units / perDp);
    // Assigning the new view releases any previous one. The callbacks are set before
    // Request_Banner, so they are in place for whatever the load reports.
    bannerView =
        s->createBannerView(unit, s->anchoredAdaptiveBannerSize(width), rt::AdPosition::Bottom);
    bannerView->onAdLoaded = [this] { Banner_HandleOnAdLoaded(); };
    bannerView->onAdFailedToLoad = [this](const rt::AdError& e) {
        Banner_HandleOnAdFailedToLoad(e);
    };
    bannerView->onAdOpening = [this] { Banner_HandleOnAdOpened(); };
    bannerView->onAdClosed = [this] { Banner_HandleOnAdClosed(); };
    bannerView->onAdLeavingApplication = [this] { Banner_HandleOnAdLeavingApplication(); };
    Request_Banner();
}

void AdMob::Request_Banner() {
    if (bannerView) bannerView->loadAd(GetAdRequest());
}

void AdMob::Init_Banner() {
    Prepare_Banner();
}

// --- rectangle -----------------------------------------------------------------------------

void AdMob::Show_Rect() {
    // This path prepares without hiding, unlike Init_Rect, because here the rectangle is wanted on
    // screen.
    if (!rectView) {
        Prepare_Rect();
        return;
    }
    rectView->show();
}

void AdMob::Hide_Rect() {
    if (!rectView) return;
    rectView->hide();
    // Loads the next advert into the same view while it is hidden.
    Request_Rect();
}

void AdMob::Prepare_Rect() {
    rt::AdsSdk* s = sdk();
    if (!s) return;
    const std::string unit =
        isTestMode ? std::string(kTestBannerUnit) : forThisPlatform(Android_RectID, iOS_RectID);
    // A fixed size, so no screen width is measured here. In test mode it shares the banner's test
    // unit.
    rectView = s->createBannerView(unit, rt::AdSize::mediumRectangle(), rt::AdPosition::Bottom);
    rectView->onAdLoaded = [this] { Rect_HandleOnAdLoaded(); };
    rectView->onAdFailedToLoad = [this](const rt::AdError& e) { Rect_HandleOnAdFailedToLoad(e); };
    rectView->onAdOpening = [this] { Rect_HandleOnAdOpened(); };
    rectView->onAdClosed = [this] { Rect_HandleOnAdClosed(); };
    rectView->onAdLeavingApplication = [this] { Rect_HandleOnAdLeavingApplication(); };
    Request_Rect();
}

void AdMob::Request_Rect() {
    if (rectView) rectView->loadAd(GetAdRequest());
}

void AdMob::Init_Rect() {
    Prepare_Rect();
    // Hidden straight after its first request, so the rectangle stays off screen until Show_Rect.
    // The check covers a runtime without an SDK, where no view was made.
    if (rectView) rectView->hide();
}

// --- interstitials -------------------------------------------------------------------------

bool AdMob::Show_Interstitial() {
    // A view created here has only just been asked to load, so this call returns false unless the
    // advert is ready at once; a later call can then show it. True means that a close or a failure
    // to show will run the close handler.
    if (!interstitialView) Prepare_Interstitial();
    if (!interstitialView || !interstitialView->isLoaded()) return false;
    interstitialView->show();
    return true;
}

void AdMob::Prepare_Interstitial() {
    rt::AdsSdk* s = sdk();
    if (!s) return;
    const std::string unit = isTestMode
                                 ? std::string(kTestInterstitialUnit)
                                 : forThisPlatform(Android_InterstitialID, iOS_InterstitialID);
    // The old advert is told to tear itself down before the assignment below releases it.
    if (interstitialView) interstitialView->destroy();
    interstitialView = s->createInterstitial(unit);
    rt::InterstitialAd& ad = *interstitialView;
    ad.onAdLoaded = [this] { Interstitial_HandleOnAdLoaded(); };
    ad.onAdFailedToLoad = [this](const rt::AdError& e) { Interstitial_HandleOnAdFailedToLoad(e); };
    ad.onAdOpening = [this] { Interstitial_HandleOnAdOpened(); };
    ad.onAdClosed = [this] { Interstitial_HandleOnAdClosed(); };
    ad.onAdLeavingApplication = [this] { Interstitial_HandleOnAdLeavingApplication(); };
    ad.onAdFailedToShow = [this](const rt::AdError& e) { Interstitial_HandleOnAdFailedToShow(e); };
    Request_Interstitial();
}

void AdMob::Request_Interstitial() {
    if (interstitialView) interstitialView->loadAd(GetAdRequest());
}

void AdMob::Init_Interstitial() {
    Prepare_Interstitial();
}

bool AdMob::Show_Interstitial2() {
    // Works like Show_Interstitial but on a view of its own, so the two load and show
    // independently. They differ in whom the close calls: this one reports to the puzzle
    // controller, the other to the select controller.
    if (!interstitial2View) Prepare_Interstitial2();
    if (!interstitial2View || !interstitial2View->isLoaded()) return false;
    interstitial2View->show();
    return true;
}

void AdMob::Prepare_Interstitial2() {
    rt::AdsSdk* s = sdk();
    if (!s) return;
    const std::string unit = isTestMode
                                 ? std::string(kTestInterstitialUnit)
                                 : forThisPlatform(Android_Interstitial2ID, iOS_Interstitial2ID);
    if (interstitial2View) interstitial2View->destroy();
    interstitial2View = s->createInterstitial(unit);
    rt::InterstitialAd& ad = *interstitial2View;
    ad.onAdLoaded = [this] { Interstitial2_HandleOnAdLoaded(); };
    ad.onAdFailedToLoad = [this](const rt::AdError& e) { Interstitial2_HandleOnAdFailedToLoad(e); };
    ad.onAdOpening = [this] { Interstitial2_HandleOnAdOpened(); };
    ad.onAdClosed = [this] { Interstitial2_HandleOnAdClosed(); };
    ad.onAdLeavingApplication = [this] { Interstitial2_HandleOnAdLeavingApplication(); };
    ad.onAdFailedToShow = [this](const rt::AdError& e) { Interstitial2_HandleOnAdFailedToShow(e); };
    Request_Interstitial2();
}

void AdMob::Request_Interstitial2() {
    if (interstitial2View) interstitial2View->loadAd(GetAdRequest());
}

void AdMob::Init_Interstitial2() {
    Prepare_Interstitial2();
}

// --- rewarded video ------------------------------------------------------------------------

bool AdMob::isPreparedReward() {
    return rewardedAd && rewardedAd->isLoaded();
}

bool AdMob::PlayRewardVideo() {
    // Unlike the interstitials, a missing video is not prepared here. On false no video starts and
    // no callback follows, so the caller must not wait for one.
    if (!isPreparedReward()) return false;
    rewardedAd->show();
    return true;
}

void AdMob::Prepare_Reward() {
    rt::AdsSdk* s = sdk();
    if (!s) return;
    const std::string unit =
        isTestMode ? std::string(kTestRewardUnit) : forThisPlatform(Android_RewardID, iOS_RewardID);
    rewardedAd = s->createRewardedAd(unit);  // the previous video is let go
    rt::RewardedAd& ad = *rewardedAd;
    ad.onAdLoaded = [this] { HandleRewardedAdLoaded(); };
    ad.onAdFailedToLoad = [this](const rt::AdError& e) { HandleRewardedAdFailedToLoad(e); };
    ad.onAdOpening = [this] { HandleRewardedAdOpening(); };
    ad.onAdFailedToShow = [this](const rt::AdError& e) { HandleRewardedAdFailedToShow(e); };
    // Earning only sets the flag; the scene hears of it when the video closes.
    ad.onUserEarnedReward = [this](const rt::AdReward& r) { HandleUserEarnedReward(r); };
    ad.onAdClosed = [this] { HandleRewardedAdClosed(); };
    Request_Reward();
}

void AdMob::Request_Reward() {
    if (rewardedAd) rewardedAd->loadAd(GetAdRequest());
    // Reset with each request, so a reward from an earlier video cannot be paid for the next one.
    isEarnedReward = false;
}

void AdMob::Init_Reward() {
    Prepare_Reward();
}

// --- events --------------------------------------------------------------------------------
// A failed load is not retried: banners reload at their next hide, interstitials after their
// next close, the video when the next one is prepared.

void AdMob::Banner_HandleOnAdLoaded() {}
void AdMob::Banner_HandleOnAdFailedToLoad(const rt::AdError&) {}
void AdMob::Banner_HandleOnAdOpened() {}
void AdMob::Banner_HandleOnAdClosed() {}
void AdMob::Banner_HandleOnAdLeavingApplication() {}

void AdMob::Rect_HandleOnAdLoaded() {}
void AdMob::Rect_HandleOnAdFailedToLoad(const rt::AdError&) {}
void AdMob::Rect_HandleOnAdOpened() {}
void AdMob::Rect_HandleOnAdClosed() {}
void AdMob::Rect_HandleOnAdLeavingApplication() {}

// Loading is not recorded here: Show_Interstitial asks the view itself through isLoaded().
void AdMob::Interstitial_HandleOnAdLoaded() {}
void AdMob::Interstitial_HandleOnAdFailedToLoad(const rt::AdError&) {}
void AdMob::Interstitial_HandleOnAdOpened() {}
void AdMob::Interstitial_HandleOnAdLeavingApplication() {}

void AdMob::Interstitial_HandleOnAdClosed() {
    // In a scene without this controller nobody is told, and only the reload below happens.
    if (auto* select = selectController(runtime())) select->HideInterAD();
    Request_Interstitial();
}

void AdMob::Interstitial_HandleOnAdFailedToShow(const rt::AdError&) {
    Interstitial_HandleOnAdClosed();
}

void AdMob::Interstitial2_HandleOnAdLoaded() {}
void AdMob::Interstitial2_HandleOnAdFailedToLoad(const rt::AdError&) {}
void AdMob::Interstitial2_HandleOnAdOpened() {}
void AdMob::Interstitial2_HandleOnAdLeavingApplication() {}

void AdMob::Interstitial2_HandleOnAdClosed() {
    if (auto* puzzle = puzzleController(runtime())) puzzle->CloseInterstitial();
    Request_Interstitial2();
}

// Counts as closed, so a puzzle scene that was told true by Show_Interstitial2 still gets
// CloseInterstitial and can move on.
void AdMob::Interstitial2_HandleOnAdFailedToShow(const rt::AdError&) {
    Interstitial2_HandleOnAdClosed();
}

void AdMob::HandleRewardedAdLoaded() {}
void AdMob::HandleRewardedAdFailedToLoad(const rt::AdError&) {}
void AdMob::HandleRewardedAdOpening() {}

void AdMob::HandleRewardedAdFailedToShow(const rt::AdError&) {
    // Cleared first, because the close handler pays out whenever the flag is set.
    isEarnedReward = false;
    HandleRewardedAdClosed();
}

void AdMob::HandleUserEarnedReward(const rt::AdReward&) {
    // Kept until HandleRewardedAdClosed reads it, so this event has to arrive before the close for
    // the reward to be paid.
    isEarnedReward = true;
}

void AdMob::HandleRewardedAdClosed() {
    const std::string& scene = runtime().activeScene();
    // In a scene with neither name no controller is called, and an earned reward lapses when the
    // flag is cleared below.
    if (scene == "Puzzle") {
        if (auto* puzzle = puzzleController(runtime())) {
            // The same pointer is used for GetReward next, so CloseRewardMovie must leave the
            // controller alive.
            puzzle->CloseRewardMovie();
            if (isEarnedReward) puzzle->GetReward();
        }
    } else if (scene == "Select") {
        if (auto* select = selectController(runtime())) {
            select->CloseRewardMovie();
            if (isEarnedReward) select->GetReward();
        }
    }
    // Cleared here as well as in Request_Reward, because Prepare_Reward returns before its request
    // when there is no SDK.
    isEarnedReward = false;
    Prepare_Reward();  // a new video for next time
}

}  // namespace ads
