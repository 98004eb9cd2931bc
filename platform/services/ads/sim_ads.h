#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/services/ads/ads_sdk.h"

namespace rt {

// A simulated ad network that behaves like a real one: a load is answered on a worker thread
// and reaches the app on the main loop after a latency, filled or not at a fill rate; adverts
// are house adverts drawn above everything, each with the picture and words the app gives.
// Full-screen adverts show a countdown and a close button "AdCloseButton":
//  - an interstitial offers its close button when its countdown (interstitialCloseDelay) ends;
//  - a rewarded video offers it at once, and pays its reward only when its countdown
//    (rewardSeconds) has run out; closing it before that forfeits the reward.
// Banners (the adaptive banner and the medium rectangle) sit at their edge of the safe area while
// shown and loaded, as large in canvas units as their size in device-independent pixels times
// the screen's unitsPerDp. Tapping an interstitial or a banner counts as leaving the app.

// What a house advert shows: a picture and, over it, a title and a line of text (already in
// the player's language). An empty picture draws a plain panel.
struct SimAdCreative {
    std::string picture;
    std::string title, text;
};

struct SimAdsConfig {
    enum class Viewer {
        Person,  // someone presses the close button
        Watch,   // a simulated viewer closes the advert when its countdown ends
        Skip,    // a simulated viewer closes it as soon as it can, before any reward
    };
    double fillRate = 1;   // share of valid requests that are served, 0..1
    double latency = 0.5;  // seconds of game time from a request to its answer
    Viewer viewer = Viewer::Person;
    uint64_t seed = 1;  // the fill draws; the same seed and requests give the same answers
    double rewardSeconds = 5;
    double interstitialCloseDelay = 2;
    // The publisher's frequency cap of interstitial units: at most one advert shown per unit in
    // this many seconds of game time (0: no cap). While a unit is capped, a load answered filled
    // stays pending (the unit has no advert loaded) and completes once the window has passed;
    // an advert already loaded for another unit of the same cap waits the same way.
    double interstitialCap = 0;
    // Interstitial units that count against one cap; every other unit has a cap of its own.
    std::vector<std::vector<std::string>> sharedCaps;
    // Answers that are due are awaited from the worker instead of arriving on a later frame,
    // so a run repeats frame for frame (headless runs and tests).
    bool waitForWorker = false;
    // The house adverts: the bottom banner, the medium rectangle, the interstitial and the
    // rewarded video.
    SimAdCreative banner, rectangle, interstitial, rewarded;
};

// "person", "watch" or "skip".
std::optional<SimAdsConfig::Viewer> adViewerFromName(std::string_view name);

enum class AdFormat { Banner, Interstitial, Rewarded };

// One load as the network received it.
struct SimAdRequest {
    uint64_t placement;
    AdFormat format;
    std::string adUnitId;
    std::vector<std::string> testDevices;
};

// A live placement as the network sees it.
struct SimPlacement {
    uint64_t id;
    AdFormat format;
    std::string adUnitId;
    AdSize size;          // banners
    AdPosition position;  // banners
    bool visible;         // banners: shown (drawn once an advert has arrived)
    bool loaded;          // an advert has arrived (full-screen: and is not shown yet)
    int creative;         // the advert it holds, counting from 1 across the network; 0 none
    int loadsRequested;
};

namespace sim_ads {
class AdCore;
}

// The network as a behaviour on a persistent object "AdNetwork": its update hands the network's
// answers and events to the app, so every handler runs on the main loop.
class SimAdNetwork final : public Behaviour, public AdsSdk {
  public:
    explicit SimAdNetwork(SimAdsConfig config);
    ~SimAdNetwork() override;
    // A copy is a new network with the same settings.
    std::unique_ptr<Component> clone() const override;

    void awake() override;
    void update() override;
    void onDestroy() override;

    void initialize(std::function<void()> onComplete) override;
    std::unique_ptr<BannerView> createBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;
    std::unique_ptr<RewardedAd> createRewardedAd(const std::string& adUnitId) override;
    // 50 to 90 pixels high: 15 % of the width in portrait, of the screen height in landscape.
    AdSize anchoredAdaptiveBannerSize(int width) const override;
    float deviceScale() const override;

    const SimAdsConfig& config() const { return config_; }
    // Every load received, in order.
    std::vector<SimAdRequest> requests() const;
    std::vector<SimPlacement> placements() const;
    // The placement whose advert is on the full screen.
    std::optional<uint64_t> fullScreenPlacement() const;
    // Blocks until the worker has answered every load sent so far; the answers still reach
    // the handlers only on a later frame.
    void awaitWorker();
    // The dump shows how many interstitials and rewarded videos have been shown.
    void inspect(Inspection& out) const override;

  private:
    SimAdsConfig config_;
    std::shared_ptr<sim_ads::AdCore> core_;
};

// Creates the network for a runtime on a new persistent object "AdNetwork" (with its canvas
// "AdCanvas"). Throws std::invalid_argument for a fill rate outside 0..1 or a negative or
// non-finite time.
SimAdNetwork& installSimAds(Runtime& runtime, const SimAdsConfig& config);

}  // namespace rt
