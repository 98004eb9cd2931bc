/*
 * Runs a simulated advert network on game time. Loads go to a worker, whose answers become events
 * in pending_; showing, closing and tapping adverts post events there too. frame() collects the
 * answers, delivers what is due to the placements' handlers, then advances the full-screen advert
 * and places the banners. Handlers run only from frame(), so a caller of load or showFullScreen
 * gets its outcome later. The object must be owned by a shared_ptr, because frame() holds a
 * reference to itself while handlers run.
 */
#include "platform/services/ads/ad_core.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/runtime.h"

namespace rt::sim_ads {

namespace {

// Game time is a sum of frame lengths; a due time this close counts as reached.
constexpr double kEpsilon = 1e-9;

// Handlers are copied before the call: a handler may replace or destroy its own placement.
template <class Fn, class... Args>
void call(const Fn& handler, const Args&... args) {
    Fn copy = handler;
    if (copy) copy(args...);
}

}  // namespace

AdCore::AdCore(Runtime& runtime, const SimAdsConfig& config)
    : rt_(runtime),
      config_(config),
      worker_(config.fillRate, config.seed),
      display_(runtime, config_) {
    // Each unit of a group maps to the group's first unit: with {a, b}, both a and b share the cap
    // kept under a. A unit listed in two groups follows the later one.
    for (const auto& units : config.sharedCaps)
        for (const std::string& unit : units)
            if (!units.empty()) capGroup_[unit] = units.front();
}

AdCore::~AdCore() = default;

double AdCore::now() const {
    return rt_.time().time;
}

// A unit outside the groups is its own cap. The result may refer to the argument itself, so it
// must not outlive it.
const std::string& AdCore::capOf(const std::string& adUnitId) const {
    auto it = capGroup_.find(adUnitId);
    return it == capGroup_.end() ? adUnitId : it->second;
}

bool AdCore::capped(const Placement& p) const {
    if (p.format != AdFormat::Interstitial || config_.interstitialCap <= 0) return false;
    auto it = capOpensAt_.find(capOf(p.adUnitId));
    return it != capOpensAt_.end() && now() + kEpsilon < it->second;
}

// Starts the waiting time for the whole cap group: with a cap of 30 seconds, an advert shown at 12
// blocks the group until 42. The placement must exist, as at() throws otherwise.
void AdCore::closeCap(uint64_t shown) {
    const Placement& p = placements_.at(shown);
    if (p.format != AdFormat::Interstitial || config_.interstitialCap <= 0) return;
    const std::string& cap = capOf(p.adUnitId);
    const double opensAt = now() + config_.interstitialCap;
    capOpensAt_[cap] = opensAt;
    for (auto& [id, other] : placements_) {
        if (id == shown || !other.loaded || other.format != AdFormat::Interstitial ||
            capOf(other.adUnitId) != cap)
            continue;
        // The advert is held back, as if its load were still pending.
        other.loaded = false;
        other.loading = true;
        Event e;
        e.placement = id;
        e.kind = Kind::Loaded;
        e.due = opensAt;
        // Keeping the serial lets a load() made meanwhile turn this event stale; without one,
        // onAdLoaded runs again when the cap opens.
        e.serial = other.loadSerial;
        e.creative = other.creative;
        pending_.push_back(std::move(e));
    }
}

// The handlers are kept by pointer, so the caller's object must outlive the placement.
uint64_t AdCore::add(AdFormat format, std::string adUnitId, AdSize size, AdPosition position,
                     AdEventHandlers& handlers) {
    const uint64_t id = nextId_++;
    Placement p{format, std::move(adUnitId), size, position, &handlers, {}};
    if (format == AdFormat::Banner) {
        // Held weakly, because display_ is a member of this object: a strong reference stored
        // there would keep the core alive for good.
        p.picture = display_.addBanner(size, [core = weak_from_this(), id] {
            if (auto c = core.lock()) c->tapBanner(id);
        });
    }
    placements_.emplace(id, std::move(p));
    return id;
}

// An advert on screen closes here without a Closed event. Events still pending for the placement
// are dropped in deliver, which no longer finds it.
void AdCore::release(uint64_t id) {
    auto it = placements_.find(id);
    if (it == placements_.end()) return;
    if (onScreen_ && onScreen_->placement == id) {
        onScreen_.reset();
        display_.closeFullScreen();
    }
    display_.removeBanner(it->second.picture);
    placements_.erase(it);
}

void AdCore::load(uint64_t id, const AdRequest& request) {
    auto it = placements_.find(id);
    if (it == placements_.end()) return;
    Placement& p = it->second;
    const uint64_t serial = nextSerial_++;
    p.loadSerial = serial;  // a newer load supersedes an unanswered one
    p.loading = true;
    ++p.loadsRequested;
    // A banner keeps its current picture while the next one loads; a full-screen advert is not
    // ready until the answer is delivered.
    if (p.format != AdFormat::Banner) p.loaded = false;
    requests_.push_back({id, p.format, p.adUnitId, request.testDevices()});
    // The due time travels with the request: with a latency of 0.5, a load at 10 is delivered no
    // earlier than 10.5, however quickly the worker answers.
    const double due = now() + config_.latency;
    unanswered_[serial] = due;
    worker_.submit({serial, id, p.adUnitId, due});
}

bool AdCore::isLoaded(uint64_t id) const {
    auto it = placements_.find(id);
    return it != placements_.end() && it->second.loaded;
}

void AdCore::setBannerVisible(uint64_t id, bool visible) {
    auto it = placements_.find(id);
    if (it == placements_.end()) return;
    Placement& p = it->second;
    p.visible = visible;
    // A creative of 0 means nothing has loaded yet, so a banner made visible early appears once
    // its load is delivered.
    display_.placeBanner(p.picture, p.size, p.position, visible && p.creative > 0);
}

void AdCore::showFullScreen(uint64_t id) {
    auto it = placements_.find(id);
    if (it == placements_.end()) return;
    Placement& p = it->second;
    // This refusal leaves the loaded flag alone, so the advert can still be shown later.
    if (onScreen_) {
        post(id, Kind::FailedToShow,
             {AdError::Code::AlreadyShowing, "Another full-screen ad is showing"});
        return;
    }
    if (!p.loaded) {
        post(id, Kind::FailedToShow, {AdError::Code::NotReady, "The ad has not loaded"});
        return;
    }
    p.loaded = false;  // an advert is shown once
    // Set before showCountdown, which reads the format through it.
    onScreen_ = OnScreen{id, p.format, now()};
    ++shown_[p.format];
    closeCap(id);
    auto core = weak_from_this();
    display_.openFullScreen(
        p.format == AdFormat::Rewarded ? config_.rewarded : config_.interstitial,
        [core] {
            if (auto c = core.lock()) c->closeFullScreen();
        },
        [core] {
            if (auto c = core.lock()) c->tapFullScreen();
        });
    post(id, Kind::Opening);
    showCountdown(0);
}

void AdCore::initialize(std::function<void()> onComplete) {
    Event e;
    e.kind = Kind::Initialized;
    e.due = now();
    e.call = std::move(onComplete);
    pending_.push_back(std::move(e));
}

void AdCore::post(uint64_t placement, Kind kind, AdError error) {
    Event e;
    e.placement = placement;
    e.kind = kind;
    e.due = now();
    e.error = std::move(error);
    pending_.push_back(std::move(e));
}

void AdCore::frame() {
    const auto self = shared_from_this();  // a handler may take the network down
    collectAnswers();
    const double t = now() + kEpsilon;
    std::vector<Event> due, later;
    // Due events leave pending_ before any handler runs, since a handler may post more. They keep
    // their order of posting, which is what delivers Opening before Closed.
    for (Event& e : pending_) (e.due <= t ? due : later).push_back(std::move(e));
    pending_ = std::move(later);  // events raised by the handlers below wait for the next frame
    for (Event& e : due) deliver(e);

    runFullScreen();
    display_.fitScreen();
    for (auto& [id, p] : placements_)
        if (p.format == AdFormat::Banner)
            display_.placeBanner(p.picture, p.size, p.position, p.visible && p.creative > 0);

    // The frames the network needs while the screen stands still: when an event falls due, and
    // while an advert on screen counts down or the worker's answer is late, every frame or so.
    constexpr double kPoll = 0.02;
    const double at = now();
    if (onScreen_) rt_.wakeAt(at);
    for (const Event& e : pending_) rt_.wakeAt(e.due);
    // At 10.25, an answer due at 10.1 is looked for again at 10.27; one due at 10.5 wakes the loop
    // then.
    for (const auto& [serial, due] : unanswered_) rt_.wakeAt(std::max(due, at + kPoll));
}

// Waits on the newest serial given out. The answers still reach the handlers through frame().
void AdCore::awaitWorker() {
    if (nextSerial_ > 1) worker_.waitFor(nextSerial_ - 1);
}

void AdCore::collectAnswers() {
    if (config_.waitForWorker) {
        // 0 stands for no request due, so serials must start above it.
        uint64_t last = 0;
        for (const auto& [serial, due] : unanswered_)
            if (due <= now() + kEpsilon) last = serial;
        if (last) worker_.waitFor(last);
    }
    for (LoadAnswer& a : worker_.take()) {
        unanswered_.erase(a.serial);
        Event e;
        e.placement = a.placement;
        e.kind = a.filled ? Kind::Loaded : Kind::FailedToLoad;
        // The due time is the request's, not the moment of arrival, so a late answer is delivered
        // in the frame that collects it.
        e.due = a.due;
        e.serial = a.serial;
        e.error = std::move(a.error);
        e.creative = a.creative;
        pending_.push_back(std::move(e));
    }
}

void AdCore::deliver(Event& e) {
    if (e.kind == Kind::Initialized) {
        call(e.call);
        return;
    }
    auto it = placements_.find(e.placement);
    if (it == placements_.end()) return;  // released meanwhile
    Placement& p = it->second;
    const AdEventHandlers& h = *p.handlers;
    // Nothing below touches `p` after its handler has run.
    switch (e.kind) {
        case Kind::Loaded:
            // Only the newest load counts: after loads 3 and 4, the answer to 3 is dropped in
            // whichever order they arrive.
            if (e.serial != p.loadSerial) return;
            if (capped(p)) {  // the load completes when the cap opens again
                e.due = capOpensAt_.at(capOf(p.adUnitId));
                pending_.push_back(std::move(e));
                return;
            }
            p.loading = false;
            p.loaded = true;
            p.creative = e.creative;
            call(h.onAdLoaded);
            return;
        case Kind::FailedToLoad:
            if (e.serial != p.loadSerial) return;
            // The creative is left as it was, so a banner goes on showing its earlier picture
            // after a failed reload.
            p.loading = false;
            call(h.onAdFailedToLoad, e.error);
            return;
        case Kind::Opening:
            call(h.onAdOpening);
            return;
        case Kind::Closed:
            call(h.onAdClosed);
            return;
        case Kind::LeavingApplication:
            call(h.onAdLeavingApplication);
            return;
        case Kind::FailedToShow:
            call(h.onAdFailedToShow, e.error);
            return;
        case Kind::EarnedReward:
            call(h.onUserEarnedReward, AdReward{"Reward", 1});
            return;
        case Kind::Initialized:
            return;
    }
}

// Needs an advert on screen, as do closable and showCountdown.
double AdCore::countdown() const {
    return onScreen_->format == AdFormat::Rewarded ? config_.rewardSeconds
                                                   : config_.interstitialCloseDelay;
}

// A rewarded advert may be closed at any time, at the cost of the reward; an interstitial with a
// delay of 5 refuses at 3 and allows it at 5.
bool AdCore::closable(double elapsed) const {
    return onScreen_->format == AdFormat::Rewarded || elapsed >= countdown();
}

void AdCore::showCountdown(double elapsed) {
    const double left = countdown() - elapsed;
    // Rounded up, so 2.3 seconds left reads 3, and 0 appears only when the time is over.
    display_.setCountdown(left <= 0 ? 0 : static_cast<int>(std::ceil(left)));
    display_.setCloseButton(closable(elapsed));
    // A rewarded advert of 30 seconds passes 0.25 after 7.5; an interstitial passes -1 instead of
    // a fraction.
    display_.setProgress(onScreen_->format == AdFormat::Rewarded
                             ? static_cast<float>(elapsed / countdown())
                             : -1.0f);
}

void AdCore::runFullScreen() {
    if (!onScreen_) return;
    const double elapsed = now() - onScreen_->openedAt + kEpsilon;
    const bool ended = elapsed >= countdown();
    // Skipping returns before the reward is posted, so this viewer earns none even when the
    // countdown is over.
    if (config_.viewer == SimAdsConfig::Viewer::Skip && closable(elapsed)) {
        closeFullScreen();
        return;
    }
    if (onScreen_->format == AdFormat::Rewarded && ended && !onScreen_->rewardGiven) {
        // Marked once given, since the advert may stay open for many frames after its countdown.
        onScreen_->rewardGiven = true;
        post(onScreen_->placement, Kind::EarnedReward);
    }
    showCountdown(elapsed);
    // Comes last: closing resets onScreen_, which the lines above read, and its Closed event must
    // follow EarnedReward.
    if (config_.viewer == SimAdsConfig::Viewer::Watch && ended) closeFullScreen();
}

void AdCore::closeFullScreen() {
    if (!onScreen_) return;
    // Copied before the reset, which destroys the record it comes from.
    const uint64_t id = onScreen_->placement;
    onScreen_.reset();
    display_.closeFullScreen();
    post(id, Kind::Closed);
}

void AdCore::tapFullScreen() {
    if (onScreen_ && onScreen_->format == AdFormat::Interstitial)
        post(onScreen_->placement, Kind::LeavingApplication);
}

void AdCore::tapBanner(uint64_t id) {
    auto it = placements_.find(id);
    if (it == placements_.end() || !it->second.visible || it->second.creative == 0) return;
    // The three are delivered in this order by the next frame(), as if the player had left and
    // come back.
    post(id, Kind::Opening);
    post(id, Kind::LeavingApplication);
    post(id, Kind::Closed);
}

// These are copies, so the list survives a release but does not follow later changes.
std::vector<SimPlacement> AdCore::placements() const {
    std::vector<SimPlacement> out;
    for (const auto& [id, p] : placements_)
        out.push_back({id, p.format, p.adUnitId, p.size, p.position, p.visible, p.loaded,
                       p.creative, p.loadsRequested});
    return out;
}

int AdCore::shownCount(AdFormat format) const {
    auto it = shown_.find(format);
    return it == shown_.end() ? 0 : it->second;
}

std::optional<uint64_t> AdCore::fullScreenPlacement() const {
    if (!onScreen_) return std::nullopt;
    return onScreen_->placement;
}

}  // namespace rt::sim_ads
