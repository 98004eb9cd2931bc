#pragma once

namespace ads {

// What the ads controller tells the puzzle scene's controller (the scene object
// "GameController") when its full-screen adverts close.
class PuzzleAdListener {
  public:
    virtual ~PuzzleAdListener() = default;
    // The leaving interstitial has closed: go on to the next scene.
    virtual void CloseInterstitial() = 0;
    // The rewarded video is over, rewarded or not.
    virtual void CloseRewardMovie() = 0;
    // The video was watched to its end: a hint is owed. Called right after CloseRewardMovie.
    virtual void GetReward() = 0;
};

// What it tells the select screen's controller (the scene object "SelectManager").
class SelectAdListener {
  public:
    virtual ~SelectAdListener() = default;
    // The page interstitial has closed: go on unlocking the next page.
    virtual void HideInterAD() = 0;
    virtual void CloseRewardMovie() = 0;
    // Diamonds are owed. Called right after CloseRewardMovie.
    virtual void GetReward() = 0;
};

}  // namespace ads
