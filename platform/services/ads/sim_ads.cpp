/*
 * Lets an app hold advert placements without owning the network behind them. The network component
 * holds a strong reference to the AdCore it makes in awake() and drops in onDestroy(); a placement
 * holds a weak one plus the id it got at creation, and locks the core just for the length of a
 * call. Requests go from the placement to the core, and update() drives the core once a frame. A
 * placement created before awake() has no core and stays inert, so awake() has to come first.
 */
#include "platform/services/ads/sim_ads.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/services/ads/ad_core.h"

namespace rt {

namespace {

using sim_ads::AdCore;

// A placement handle: it speaks to the network while both live, and releases its placement
// when it goes.
template <class Interface>
class Handle : public Interface {
  public:
    // Registers with the core during construction. Without a core the id stays 0, nothing is
    // registered, and the handle does not pick up a core made later.
    Handle(const std::shared_ptr<AdCore>& core, AdFormat format, const std::string& adUnitId,
           AdSize size = {}, AdPosition position = AdPosition::Bottom)
        : core_(core) {
        if (core) id_ = core->add(format, adUnitId, size, position, *this);
    }
    ~Handle() override { release(); }
    // The core is given this object by reference under one id. A copy would carry the same id, and
    // its destructor would release the original's placement.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    void loadAd(const AdRequest& request) override {
        if (auto c = core_.lock()) c->load(id_, request);
    }

  protected:
    std::shared_ptr<AdCore> core() const { return core_.lock(); }
    uint64_t id() const { return id_; }
    // Dropping the weak reference makes a second call do nothing, so destroy() followed by the
    // destructor releases the placement once. Later loads and shows on the handle are ignored as
    // well.
    void release() {
        if (auto c = core_.lock()) c->release(id_);
        core_.reset();
    }

  private:
    std::weak_ptr<AdCore> core_;
    uint64_t id_ = 0;
};

class SimBannerView final : public Handle<BannerView> {
  public:
    using Handle::Handle;
    void show() override {
        if (auto c = core()) c->setBannerVisible(id(), true);
    }
    void hide() override {
        if (auto c = core()) c->setBannerVisible(id(), false);
    }
    void destroy() override { release(); }
};

// Interstitials and rewarded videos: loaded, then shown over everything.
template <class Placement>
class FullScreenHandle : public Handle<Placement> {
  public:
    using Handle<Placement>::Handle;
    bool isLoaded() const override {
        auto c = this->core();
        return c && c->isLoaded(this->id());
    }
    void show() override {
        if (auto c = this->core()) c->showFullScreen(this->id());
    }
};

class SimInterstitial final : public FullScreenHandle<InterstitialAd> {
  public:
    using FullScreenHandle::FullScreenHandle;
    void destroy() override { this->release(); }
};

using SimRewardedAd = FullScreenHandle<RewardedAd>;

}  // namespace

// Matches the exact lower-case names; anything else, the empty name included, gives nullopt, so
// the caller can tell a bad name from a choice.
std::optional<SimAdsConfig::Viewer> adViewerFromName(std::string_view name) {
    if (name == "person") return SimAdsConfig::Viewer::Person;
    if (name == "watch") return SimAdsConfig::Viewer::Watch;
    if (name == "skip") return SimAdsConfig::Viewer::Skip;
    return std::nullopt;
}

SimAdNetwork::SimAdNetwork(SimAdsConfig config) : config_(config) {}

SimAdNetwork::~SimAdNetwork() = default;

// The copy has no core until its own awake(), and placements made here stay with this network's
// core.
std::unique_ptr<Component> SimAdNetwork::clone() const {
    return std::make_unique<SimAdNetwork>(config_);
}

void SimAdNetwork::awake() {
    core_ = std::make_shared<AdCore>(runtime(), config_);
}

void SimAdNetwork::update() {
    // Runs before the full-screen test below, so that test sees the state this frame leaves.
    if (core_) core_->frame();
    // A full-screen advert holds all input, the back key too; the network updates before any
    // scene's behaviours, so they never see it.
    if (fullScreenPlacement()) runtime().consumeBack();
}

void SimAdNetwork::onDestroy() {
    core_.reset();  // placements still held by the app fall silent
}

void SimAdNetwork::initialize(std::function<void()> onComplete) {
    if (core_) core_->initialize(std::move(onComplete));
}

std::unique_ptr<BannerView> SimAdNetwork::createBannerView(const std::string& adUnitId, AdSize size,
                                                           AdPosition position) {
    // When core_ is null the caller still gets an object, one whose calls do nothing.
    return std::make_unique<SimBannerView>(core_, AdFormat::Banner, adUnitId, size, position);
}

std::unique_ptr<InterstitialAd> SimAdNetwork::createInterstitial(const std::string& adUnitId) {
    return std::make_unique<SimInterstitial>(core_, AdFormat::Interstitial, adUnitId);
}

std::unique_ptr<RewardedAd> SimAdNetwork::createRewardedAd(const std::string& adUnitId) {
    return std::make_unique<SimRewardedAd>(core_, AdFormat::Rewarded, adUnitId);
}

AdSize SimAdNetwork::anchoredAdaptiveBannerSize(int width) const {
    const ScreenInfo s = runtime().screen();
    const bool portrait = s.height >= s.width;
    // Canvas height over units per dp gives the height in dp; the floor of 0.01 keeps a zero scale
    // from dividing. A square screen counts as portrait.
    const double basis = portrait ? width : s.height / std::max(s.unitsPerDp, 0.01f);
    // In portrait a width of 400 gives 60, 320 gives 48 raised to 50, and 800 gives 120 cut to 90.
    // In landscape a height of 1080 at 3 units per dp is 360, which gives 54.
    return {width, std::clamp(static_cast<int>(std::lround(basis * 0.15)), 50, 90)};
}

float SimAdNetwork::deviceScale() const {
    return runtime().screen().deviceScale;
}

std::vector<SimAdRequest> SimAdNetwork::requests() const {
    return core_ ? core_->requests() : std::vector<SimAdRequest>{};
}

std::vector<SimPlacement> SimAdNetwork::placements() const {
    return core_ ? core_->placements() : std::vector<SimPlacement>{};
}

std::optional<uint64_t> SimAdNetwork::fullScreenPlacement() const {
    return core_ ? core_->fullScreenPlacement() : std::nullopt;
}

void SimAdNetwork::inspect(Inspection& out) const {
    if (!core_) return;
    out.add("interstitialsShown", static_cast<double>(core_->shownCount(AdFormat::Interstitial)));
    out.add("rewardedShown", static_cast<double>(core_->shownCount(AdFormat::Rewarded)));
}

void SimAdNetwork::awaitWorker() {
    if (core_) core_->awaitWorker();
}

SimAdNetwork& installSimAds(Runtime& runtime, const SimAdsConfig& config) {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // The checks come before create(), so a refused configuration leaves no object behind.
    if (!(config.fillRate >= 0 && config.fillRate <= 1))
        throw std::invalid_argument("ad fill rate must be between 0 and 1");
    // Infinity passes the >= 0 comparison, hence the separate finiteness test.
    for (double t : {config.latency, config.rewardSeconds, config.interstitialCloseDelay,
                     config.interstitialCap})
        if (!(t >= 0) || !std::isfinite(t))
            throw std::invalid_argument("ad latency and advert times must be 0 or more seconds");
    Object& o = runtime.create("AdNetwork");
    runtime.dontDestroyOnLoad(o);
    return o.add<SimAdNetwork>(config);
}

}  // namespace rt
