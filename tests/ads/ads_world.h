#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/settings.h"
#include "platform/core/raycast.h"
#include "platform/core/runtime.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene/object.h"
#include "platform/services/ads/sim_ads.h"
#include "platform/ui/ui.h"

// A headless runtime at 60 frames per second with the simulated ad network installed. Answers
// come after 0.1 s and are awaited from the worker, so every run lands on the same frames.
struct AdsWorld {
    static rt::SimAdsConfig quick() {
        rt::SimAdsConfig c;
        c.latency = 0.1;
        c.waitForWorker = true;
        c.banner = {"Ads/banner", "Banner title", "Banner text"};
        c.rectangle = {"Ads/rectangle", "Rectangle title", "Rectangle text"};
        c.interstitial = {"Ads/interstitial", "Interstitial title", "Interstitial text"};
        c.rewarded = {"Ads/video", "Video title", "Video text"};
        return c;
    }

    std::unique_ptr<rt::Settings> settings = rt::makeMemorySettings();
    rt::HeadlessBackend backend;
    rt::Runtime runtime{backend, *settings, 7};
    rt::SimAdNetwork& network;

    explicit AdsWorld(const rt::SimAdsConfig& config = quick())
        : network(rt::installSimAds(runtime, config)) {}

    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.tick(1.0 / 60);
    }
    void run(double seconds) {
        const double end = runtime.time().time + seconds - 1e-9;
        while (runtime.time().time < end) runtime.tick(1.0 / 60);
    }

    // Screen point of the centre of a UI object.
    rt::Vec2 centreOf(const rt::Object& o) const { return rt::screenCentre(runtime, *o.uiRect()); }
    void press(rt::Vec2 at) {
        backend.pointerDown(at);
        frames(1);
        backend.pointerUp(at);
        frames(1);
    }
    // Presses and releases the object found by name; false when it is not on screen.
    bool click(const std::string& name) {
        rt::Object* o = runtime.find(name);
        if (!o) return false;
        press(centreOf(*o));
        return true;
    }

    std::vector<rt::SimPlacement> placementsOf(const std::string& adUnit) const {
        std::vector<rt::SimPlacement> out;
        for (const rt::SimPlacement& p : network.placements())
            if (p.adUnitId == adUnit) out.push_back(p);
        return out;
    }
    std::optional<rt::SimPlacement> placement(const std::string& adUnit) const {
        auto all = placementsOf(adUnit);
        if (all.empty()) return std::nullopt;
        return all.back();
    }
};
