// The game as set up for a run: its house adverts and the words it shows.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game.h"
#include "app/options.h"
#include "platform/ads_sdk.h"
#include "platform/headless_backend.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "platform/sim_ads/sim_ads.h"

namespace {

bool ascii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

TEST(Game, HouseAdvertsShowTheirPictureAndWordsInThePlayersLanguage) {
    for (const char* lang : {"ja", "en"}) {
        auto store = rt::makeMemorySettings();
        rt::HeadlessBackend backend;
        rt::Runtime runtime(backend, *store, 1);
        Options o;
        o.headless = true;
        o.language = lang;
        setUpGame(runtime, o, ::testing::TempDir());
        runtime.tick(1.0 / 60);
        auto* network = dynamic_cast<rt::SimAdNetwork*>(rt::findAdsSdk(runtime));
        ASSERT_TRUE(network);
        const rt::SimAdsConfig& c = network->config();
        for (const rt::SimAdCreative* ad :
             {&c.banner, &c.rectangle, &c.interstitial, &c.rewarded}) {
            EXPECT_TRUE(std::filesystem::exists(gameResourceRoot() / (ad->picture + ".svg")))
                << ad->picture;
            EXPECT_FALSE(ad->title.empty()) << ad->picture;
            EXPECT_FALSE(ad->text.empty()) << ad->picture;
            const bool japanese = std::string(lang) == "ja";
            EXPECT_EQ(ascii(ad->title + ad->text), !japanese) << lang << " " << ad->title;
        }
    }
}

}  // namespace
