#pragma once

namespace ads {

// What the scenes ask of the single ads controller. The controller (AdMob) registers itself as
// the instance while it lives; callers check for one before every call and, without it, behave
// as if no advert had been shown.
class AdsController {
  public:
    virtual ~AdsController() = default;

    virtual void Show_Banner() = 0;
    virtual void Hide_Banner() = 0;
    virtual void Show_Rect() = 0;
    virtual void Hide_Rect() = 0;
    // True when an interstitial is being shown; its close calls the scene back.
    virtual bool Show_Interstitial() = 0;
    virtual bool Show_Interstitial2() = 0;
    virtual bool isPreparedReward() = 0;
    // True when the rewarded video is being shown; its close calls the scene back.
    virtual bool PlayRewardVideo() = 0;

    // The live controller, or nullptr.
    static AdsController* instance() { return instance_; }

  protected:
    static void setInstance(AdsController* c) { instance_ = c; }

  private:
    static inline AdsController* instance_ = nullptr;
};

}  // namespace ads
