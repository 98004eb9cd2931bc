#pragma once
#include <string>
#include <vector>

#include "ads/ads_controller.h"

// Stands in for the ads controller while it lives: records every call and answers as told.
class FakeAds : public ads::AdsController {
  public:
    FakeAds() { setInstance(this); }
    ~FakeAds() override { setInstance(nullptr); }

    bool interstitialShown = false;  // what Show_Interstitial2 answers
    bool rewardReady = false;        // what isPreparedReward answers
    bool rewardShown = false;        // what PlayRewardVideo answers
    std::vector<std::string> calls;

    void Show_Banner() override { calls.push_back("Show_Banner"); }
    void Hide_Banner() override { calls.push_back("Hide_Banner"); }
    void Show_Rect() override { calls.push_back("Show_Rect"); }
    void Hide_Rect() override { calls.push_back("Hide_Rect"); }
    bool Show_Interstitial() override {
        calls.push_back("Show_Interstitial");
        return false;
    }
    bool Show_Interstitial2() override {
        calls.push_back("Show_Interstitial2");
        return interstitialShown;
    }
    bool isPreparedReward() override { return rewardReady; }
    bool PlayRewardVideo() override {
        calls.push_back("PlayRewardVideo");
        return rewardShown;
    }
};
