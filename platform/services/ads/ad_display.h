#pragma once
#include <functional>
#include <memory>

#include "platform/services/ads/ads_sdk.h"

namespace rt {
class Object;
class Runtime;
struct SimAdCreative;
struct SimAdsConfig;
}  // namespace rt

namespace rt::sim_ads {

// What the simulated network draws: a canvas above every other, holding the banner views along
// the edges of the safe area and, over them, the full-screen advert with its countdown and its
// close button "AdCloseButton". Each advert shows its creative: the picture with its title
// ("AdTitle") and text ("AdText") over it. While open, the full-screen picture takes every press.
class AdDisplay {
  public:
    static constexpr int kSortOrder = 32000;

    AdDisplay(Runtime& runtime, const SimAdsConfig& config);
    ~AdDisplay();  // removes the canvas
    AdDisplay(const AdDisplay&) = delete;
    AdDisplay& operator=(const AdDisplay&) = delete;

    // A banner view's picture, hidden until placed; a tap on it calls onTap.
    std::weak_ptr<Object> addBanner(AdSize size, std::function<void()> onTap);
    void removeBanner(const std::weak_ptr<Object>& banner);
    // Sizes and places a banner at its edge of the current safe area (its size in dp times the
    // screen's canvas units per dp) and shows or hides it.
    void placeBanner(const std::weak_ptr<Object>& banner, AdSize size, AdPosition position,
                     bool shown);

    void openFullScreen(const SimAdCreative& creative, std::function<void()> onClose,
                        std::function<void()> onTap);
    void closeFullScreen();
    // Seconds left on the countdown (0 hides it) and whether the close button is offered.
    void setCountdown(int seconds);
    void setCloseButton(bool shown);
    // How much of a video has played, 0..1, drawn as the bar on its picture's track; a negative
    // share hides the bar (an advert that is not a video).
    void setProgress(float share);
    // Follows the screen size; called every frame.
    void fitScreen();

  private:
    Runtime& rt_;
    const SimAdsConfig& config_;
    std::weak_ptr<Object> canvas_, banners_, fullScreen_, countdown_, closeButton_, progress_;
    float progressShare_ = 0;
};

}  // namespace rt::sim_ads
