#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_controller.h"
#include "platform/scene/behaviour.h"
#include "platform/services/ads/ads_sdk.h"

namespace ads {

// The game's single ads controller: it owns the bottom banner, the medium rectangle, two
// interstitials and the rewarded video, and calls the scene controllers back, found by their
// scene-object names, when a full-screen advert closes. The first copy survives scene changes;
// any later copy destroys itself on creation. It serves adverts through the runtime's ads SDK
// (runtime.service<rt::AdsSdk>()); without one, nothing is ever loaded or shown.
// What the scene sets on the ads controller (defaults from the build settings). Of each pair,
// the identifier of the platform the app runs on is used. A copy carries these, and only these.
struct AdMobSceneFields {
    AdMobSceneFields();
    std::string Android_BannerID, iOS_BannerID;
    std::string Android_RectID, iOS_RectID;
    std::string Android_InterstitialID, iOS_InterstitialID;
    std::string Android_Interstitial2ID, iOS_Interstitial2ID;
    std::string Android_RewardID, iOS_RewardID;
    // Every placement uses the SDK's test unit instead of its own identifier.
    bool isTestMode;
    bool operator==(const AdMobSceneFields&) const = default;
};

class AdMob : public rt::Behaviour, public AdsController, public AdMobSceneFields {
  public:
    // The published test units of the ads SDK.
    static constexpr const char* kTestBannerUnit = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* kTestInterstitialUnit = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* kTestRewardUnit = "ca-app-pub-3940256099942544/5224354917";

    AdMob();
    ~AdMob() override;
    // A copy takes the scene-set fields; its placements are its own.
    std::unique_ptr<rt::Component> clone() const override;

    // Every ad unit the two interstitials may request (both platforms' and the test unit).
    static std::vector<std::string> interstitialUnits();

    // The single live controller, or nullptr (the one instance AdsController keeps).
    static AdMob* instance() { return dynamic_cast<AdMob*>(AdsController::instance()); }

    // The rewarded video now on screen has earned its reward.
    bool isEarnedReward = false;

    void awake() override;  // keeps the first copy, drops any later one
    void start() override;  // initialises the SDK and prepares all five placements
    void onDestroy() override;

    void Show_Banner() override;
    void Hide_Banner() override;
    void Prepare_Banner();
    void Request_Banner();
    void Init_Banner();

    void Show_Rect() override;
    void Hide_Rect() override;
    void Prepare_Rect();
    void Request_Rect();
    void Init_Rect();

    bool Show_Interstitial() override;
    void Prepare_Interstitial();
    void Request_Interstitial();
    void Init_Interstitial();

    bool Show_Interstitial2() override;
    void Prepare_Interstitial2();
    void Request_Interstitial2();
    void Init_Interstitial2();

    bool isPreparedReward() override;
    bool PlayRewardVideo() override;
    void Prepare_Reward();
    void Request_Reward();
    void Init_Reward();

    // A new request listing both test devices.
    rt::AdRequest GetAdRequest() const;

    void Banner_HandleOnAdLoaded();
    void Banner_HandleOnAdFailedToLoad(const rt::AdError& error);
    void Banner_HandleOnAdOpened();
    void Banner_HandleOnAdClosed();
    void Banner_HandleOnAdLeavingApplication();

    void Rect_HandleOnAdLoaded();
    void Rect_HandleOnAdFailedToLoad(const rt::AdError& error);
    void Rect_HandleOnAdOpened();
    void Rect_HandleOnAdClosed();
    void Rect_HandleOnAdLeavingApplication();

    void Interstitial_HandleOnAdLoaded();
    void Interstitial_HandleOnAdFailedToLoad(const rt::AdError& error);
    void Interstitial_HandleOnAdOpened();
    // Tells the select screen (HideInterAD), then loads the next advert.
    void Interstitial_HandleOnAdClosed();
    void Interstitial_HandleOnAdLeavingApplication();
    // An interstitial that cannot show after Show_Interstitial said it would counts as closed,
    // so the select screen does not wait for it.
    void Interstitial_HandleOnAdFailedToShow(const rt::AdError& error);

    void Interstitial2_HandleOnAdLoaded();
    void Interstitial2_HandleOnAdFailedToLoad(const rt::AdError& error);
    void Interstitial2_HandleOnAdOpened();
    // Tells the puzzle scene (CloseInterstitial), then loads the next advert.
    void Interstitial2_HandleOnAdClosed();
    void Interstitial2_HandleOnAdLeavingApplication();
    void Interstitial2_HandleOnAdFailedToShow(const rt::AdError& error);

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const rt::AdError& error);
    void HandleRewardedAdOpening();
    // A video that cannot show after PlayRewardVideo said it would counts as closed without a
    // reward, so the waiting scene leaves its waiting state.
    void HandleRewardedAdFailedToShow(const rt::AdError& error);
    void HandleUserEarnedReward(const rt::AdReward& reward);
    // Tells the controller of the active scene ("Puzzle" or "Select") that the video is over and
    // whether it paid, then creates and loads the next video.
    void HandleRewardedAdClosed();

  private:
    rt::AdsSdk* sdk() const;

    bool duplicate_ = false;

    std::unique_ptr<rt::BannerView> bannerView;
    std::unique_ptr<rt::BannerView> rectView;
    std::unique_ptr<rt::InterstitialAd> interstitialView;
    std::unique_ptr<rt::InterstitialAd> interstitial2View;
    std::unique_ptr<rt::RewardedAd> rewardedAd;
};

}  // namespace ads
