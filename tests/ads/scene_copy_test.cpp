// A copy of a scene object keeps every value the scene set on its adverts.
#include <gtest/gtest.h>

#include "ads/admob.h"
#include "ads/icon_ad_manager.h"

namespace {

TEST(SceneCopy, TheAdsControllerKeepsEverySceneValue) {
    ads::AdMob original;
    original.Android_BannerID = "ca-app-pub-1/1";
    original.iOS_RewardID = "ca-app-pub-2/2";
    original.isTestMode = !original.isTestMode;
    original.isEarnedReward = true;  // the code's own: a copy starts without a reward
    const auto copy = original.clone();
    const auto& copied = dynamic_cast<const ads::AdMob&>(*copy);
    EXPECT_TRUE(static_cast<const ads::AdMobSceneFields&>(copied) ==
                static_cast<const ads::AdMobSceneFields&>(original));
    EXPECT_FALSE(copied.isEarnedReward);
}

TEST(SceneCopy, AnIconAdvertKeepsEverySceneValue) {
    ads::IconAdManager original;
    original.default_iOS_URL = "https://example.com/ios";
    original.default_Android_URL = "https://example.com/android";
    original.reflashTime = 3;
    original.textURL = "http://127.0.0.1:1/list.txt";
    original.numOfLine = 4;  // the code's own: a copy downloads its own list
    const auto copy = original.clone();
    const auto& copied = dynamic_cast<const ads::IconAdManager&>(*copy);
    EXPECT_TRUE(static_cast<const ads::IconAdSceneFields&>(copied) ==
                static_cast<const ads::IconAdSceneFields&>(original));
    EXPECT_EQ(copied.numOfLine, -1);
}

}  // namespace
