#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/options.h"
#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/headless/automation.h"
#include "platform/headless/headless_backend.h"

namespace {

namespace fs = std::filesystem;

// The dumps of a run, one JSON text each.
std::vector<std::string> splitDumps(const std::string& out) {
    std::vector<std::string> dumps;
    size_t at = out.find("{\"scene\"");
    while (at != std::string::npos) {
        const size_t next = out.find("{\"scene\"", at + 1);
        dumps.push_back(out.substr(at, next == std::string::npos ? next : next - at));
        at = next;
    }
    return dumps;
}

// A setting's integer value as the dump shows it, or -1.
int setting(const std::string& dump, const std::string& key) {
    const std::string tag = "\"" + key + "\":";
    const size_t at = dump.find(tag, dump.find("\"settings\""));
    return at == std::string::npos ? -1 : std::atoi(dump.c_str() + at + tag.size());
}

bool has(const std::string& dump, const std::string& text) {
    return dump.find(text) != std::string::npos;
}

TEST(CurrencyQa, ClearCountSpendRefuseAndAccrueThroughTheGame) {
    setenv("KOROKUJI_DEBUG", "1", 1);
    const fs::path data = fs::temp_directory_path() / "korokuji_currency_qa";
    fs::remove_all(data);
    fs::create_directories(data);
    auto store = rt::makeMemorySettings();
    rt::HeadlessBackend backend;
    rt::Runtime runtime(backend, *store, 21);
    Options options;
    options.headless = true;
    options.language = "en";
    options.seed = 21;
    options.adsFill = 0;       // no advert in the way of the win panel's buttons
    options.scene = "Select";  // the game itself opens on the title
    setUpGame(runtime, options, data);
    runtime.tick(1.0 / 60);

    std::ifstream script(fs::path(KOROKUJI_RESOURCE_DIR) / "../tests/select/qa/currencies.qa");
    ASSERT_TRUE(script);
    std::ostringstream out;
    {
        rt::ScriptRunner runner(runtime, backend, out);
        const auto result = runner.run(script, "currencies.qa");
        ASSERT_EQ(result.exitCode, 0) << result.message;
    }
    unsetenv("KOROKUJI_DEBUG");
    fs::remove_all(data);

    const std::vector<std::string> d = splitDumps(out.str());
    ASSERT_EQ(d.size(), 7u);
    EXPECT_TRUE(has(d[0], "\"heldDiamonds\":15"));
    EXPECT_TRUE(has(d[0], "\"litCrystalSlots\":0"));
    EXPECT_TRUE(has(d[0], "\"rewardButton\":false"));

    // Back from the cleared stage 0: one diamond spent, then the crystals land one by one.
    EXPECT_TRUE(has(d[1], "\"scene\":\"Select\"")) << d[1].substr(0, 40);
    EXPECT_EQ(setting(d[1], "NUMOFHAVEDIAMOND"), 14);
    EXPECT_EQ(setting(d[1], "NUMOFCRYSTAL"), -1) << "nothing lands before 3.1 s";
    const int early = setting(d[2], "NUMOFCRYSTAL");
    const int late = setting(d[3], "NUMOFCRYSTAL");
    EXPECT_GE(early, 1);
    EXPECT_GT(late, early) << "more landed since";
    EXPECT_TRUE(has(d[3], "\"litCrystalSlots\":" + std::to_string(late)));

    // The last diamond went on stage 1; the press on stage 2 is refused on the select screen.
    EXPECT_TRUE(has(d[4], "\"scene\":\"Select\""));
    EXPECT_EQ(setting(d[4], "NUMOFHAVEDIAMOND"), 0);
    EXPECT_EQ(setting(d[4], "STAGENO"), 1);
    EXPECT_TRUE(has(d[4], "\"Sound/canNot\""));

    // 900 s later: three diamonds pop up and fly into the panel.
    EXPECT_TRUE(has(d[5], "getDiamond(Clone)"));
    EXPECT_EQ(setting(d[6], "NUMOFHAVEDIAMOND"), 3);
    EXPECT_TRUE(has(d[6], "\"heldDiamonds\":3"));
    EXPECT_TRUE(has(d[6], "\"path\":\"Canvas/diamondDisplay/numOfHavingDiamond\"") &&
                has(d[6], "\"text\":\"3\""));
}

TEST(CurrencyQa, AWatchedVideoOfTheSimulatedNetworkPaysFiveDiamonds) {
    const fs::path data = fs::temp_directory_path() / "korokuji_currency_video_qa";
    fs::create_directories(data);
    auto store = rt::makeMemorySettings();
    rt::HeadlessBackend backend;
    rt::Runtime runtime(backend, *store, 4);
    Options options;
    options.headless = true;
    options.language = "en";
    options.seed = 4;
    options.adsViewer = "watch";  // the viewer watches every video to its end
    setUpGame(runtime, options, data);
    std::istringstream script(
        "set-int NUMOFHAVEDIAMOND 3\n"
        "scene Select\n"
        "wait 2\n"
        "click diaBtn\n"
        "wait 40\n"
        "dump\n");
    std::ostringstream out;
    {
        rt::ScriptRunner runner(runtime, backend, out);
        const auto result = runner.run(script, "video.qa");
        ASSERT_EQ(result.exitCode, 0) << result.message;
    }
    fs::remove_all(data);
    EXPECT_EQ(setting(out.str(), "NUMOFHAVEDIAMOND"), 8);
    EXPECT_TRUE(has(out.str(), "\"rewardButton\":true")) << "below the cap with a new video";
}

}  // namespace
