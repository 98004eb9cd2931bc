#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/runtime.h"

namespace rt {

// The surface of a mobile ads SDK: ad requests, banner views, interstitials and rewarded videos.
// An SDK reports its events through the handlers set on each placement, and always on the main
// loop: an SDK whose network answers on other threads hands every event over to the frame first,
// so handlers may touch scene objects.

struct AdError {
    enum class Code { Internal, InvalidRequest, NoFill, NotReady, AlreadyShowing };
    Code code = Code::Internal;
    std::string message;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

// What is asked of the network for one load. Built fresh for every load.
class AdRequest {
  public:
    class Builder {
      public:
        // Devices (their advertising-id hashes) that must be served test adverts only.
        Builder& addTestDevice(std::string id) {
            testDevices_.push_back(std::move(id));
            return *this;
        }
        AdRequest build() const { return AdRequest(testDevices_); }

      private:
        std::vector<std::string> testDevices_;
    };
    const std::vector<std::string>& testDevices() const { return testDevices_; }

  private:
    explicit AdRequest(std::vector<std::string> devices) : testDevices_(std::move(devices)) {}
    std::vector<std::string> testDevices_;
};

// A size in device-independent pixels.
struct AdSize {
    int width = 0, height = 0;
    static constexpr AdSize mediumRectangle() { return {300, 250}; }
    friend bool operator==(AdSize, AdSize) = default;
};

enum class AdPosition { Top, Bottom };

// The handlers a placement reports to; the SDK copies a handler before calling it, so a handler
// may replace or destroy its own placement. Which events a placement has is noted on its class.
struct AdEventHandlers {
    std::function<void()> onAdLoaded;
    std::function<void(const AdError&)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void()> onAdClosed;
    std::function<void()> onAdLeavingApplication;
    std::function<void(const AdError&)> onAdFailedToShow;
    std::function<void(const AdReward&)> onUserEarnedReward;
};

// A banner drawn over the app at its position. It is visible from its creation and shows its
// latest loaded advert. Events: loaded, failed to load, and for a tap on the advert opening,
// leaving the application and closed. Releasing the handle destroys the banner.
class BannerView : public AdEventHandlers {
  public:
    virtual ~BannerView() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
};

// A full-screen advert, shown once per load. Events: loaded, failed to load, opening, closed,
// leaving the application, and failed to show (when show is called with nothing loaded or while
// another full-screen advert is on screen). Releasing the handle destroys it.
class InterstitialAd : public AdEventHandlers {
  public:
    virtual ~InterstitialAd() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;
};

// A full-screen video that pays a reward when watched to its end, shown once per load. Events:
// loaded, failed to load, opening, failed to show, user earned reward (before closed) and closed.
// Releasing the handle destroys it.
class RewardedAd : public AdEventHandlers {
  public:
    virtual ~RewardedAd() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

class AdsSdk {
  public:
    virtual ~AdsSdk() = default;
    // Starts the SDK; onComplete runs on the main loop once it is ready. Loads may be requested
    // before that.
    virtual void initialize(std::function<void()> onComplete) = 0;
    virtual std::unique_ptr<BannerView> createBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<RewardedAd> createRewardedAd(const std::string& adUnitId) = 0;
    // The anchored adaptive banner size for the current orientation at a width in
    // device-independent pixels.
    virtual AdSize anchoredAdaptiveBannerSize(int width) const = 0;
    // Physical pixels per device-independent pixel.
    virtual float deviceScale() const = 0;
};

}  // namespace rt
