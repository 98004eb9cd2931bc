#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ads/ad_display.h"
#include "platform/services/ads/ad_worker.h"
#include "platform/services/ads/ads_sdk.h"
#include "platform/services/ads/sim_ads.h"

namespace rt::sim_ads {

// The main-loop side of the simulated network: the placements and their state, the events
// waiting to be handed to them, the full-screen advert on screen and its viewer. Everything here
// runs on the main loop; only the worker answers loads on its own thread.
class AdCore : public std::enable_shared_from_this<AdCore> {
  public:
    AdCore(Runtime& runtime, const SimAdsConfig& config);
    ~AdCore();

    uint64_t add(AdFormat format, std::string adUnitId, AdSize size, AdPosition position,
                 AdEventHandlers& handlers);
    // The placement is gone: its pending events are dropped, and its advert leaves the screen.
    void release(uint64_t id);
    void load(uint64_t id, const AdRequest& request);
    bool isLoaded(uint64_t id) const;
    void setBannerVisible(uint64_t id, bool visible);
    void showFullScreen(uint64_t id);
    void initialize(std::function<void()> onComplete);

    // One frame: hands over the answers and events that are due, then runs the advert on screen.
    void frame();
    // The close button was pressed (or the simulated viewer closed the advert).
    void closeFullScreen();
    // Blocks until the worker has answered every load sent so far.
    void awaitWorker();

    const std::vector<SimAdRequest>& requests() const { return requests_; }
    std::vector<SimPlacement> placements() const;
    std::optional<uint64_t> fullScreenPlacement() const;
    // How many adverts of a format have been shown on the full screen.
    int shownCount(AdFormat format) const;

  private:
    enum class Kind {
        Loaded,
        FailedToLoad,
        Opening,
        Closed,
        LeavingApplication,
        FailedToShow,
        EarnedReward,
        Initialized,
    };
    struct Event {
        uint64_t placement = 0;
        Kind kind = Kind::Loaded;
        double due = 0;
        uint64_t serial = 0;  // loads: which request this answers
        AdError error;
        int creative = 0;
        std::function<void()> call;  // Initialized
    };
    struct Placement {
        AdFormat format;
        std::string adUnitId;
        AdSize size;
        AdPosition position;
        AdEventHandlers* handlers;
        std::weak_ptr<Object> picture;  // banners
        bool visible = true;            // banners: shown or hidden
        bool loading = false;
        bool loaded = false;  // full-screen: an unshown advert is ready; banners: one has arrived
        uint64_t loadSerial = 0;
        int creative = 0;
        int loadsRequested = 0;
    };
    struct OnScreen {
        uint64_t placement;
        AdFormat format;
        double openedAt;
        bool rewardGiven = false;
    };

    void post(uint64_t placement, Kind kind, AdError error = {});
    void collectAnswers();
    void deliver(Event& e);
    // The advert on screen: its reward, countdown, close button and viewer.
    void runFullScreen();
    double countdown() const;
    bool closable(double elapsed) const;
    void showCountdown(double elapsed);
    void tapBanner(uint64_t id);
    void tapFullScreen();
    double now() const;
    // The frequency cap: which cap a unit counts against, and until when it is closed.
    const std::string& capOf(const std::string& adUnitId) const;
    bool capped(const Placement& p) const;
    // An interstitial was shown: its cap closes for the window, and the other units of the cap
    // give back the adverts they hold until it opens again.
    void closeCap(uint64_t shown);

    Runtime& rt_;
    SimAdsConfig config_;
    AdWorker worker_;
    AdDisplay display_;
    std::map<uint64_t, Placement> placements_;
    std::vector<Event> pending_;             // in the order they happened
    std::map<uint64_t, double> unanswered_;  // load serial -> due time
    std::vector<SimAdRequest> requests_;
    std::optional<OnScreen> onScreen_;
    std::map<std::string, std::string> capGroup_;  // ad unit -> the cap it shares
    std::map<std::string, double> capOpensAt_;     // cap -> when it may show again
    std::map<AdFormat, int> shown_;
    uint64_t nextId_ = 1;
    uint64_t nextSerial_ = 1;
};

}  // namespace rt::sim_ads
