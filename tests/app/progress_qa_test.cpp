// Saved progress through the game executable, played by QA scripts: what a legacy level, a stale
// pending clear and the level menu's debug buttons do to the player's progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/qa_play.h"

namespace {

using qa::has;
using qa::Played;
using qa::setting;

Played play(const std::string& script, const std::string& options) {
    return qa::play(KOROKUJI_EXE, KOROKUJI_TESTS_DIR "/" + script, options);
}

// The stage's button is on the screen.
bool buttonOf(const std::string& dump, int stage) {
    return has(dump, "\"name\":\"Stage" + std::to_string(stage) + "\",\"tag\":\"Untagged\"");
}

TEST(ProgressQa, ALegacyLevelLeavesTheGamesProgressAsItFoundIt) {
    const Played run = play("legacy/qa/level_keeps_progress.qa", "--ads-fill 0");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 4u);
    const std::vector<std::string>& d = run.dumps;

    // Level 4 plays stage 3 of the turning mode in the form without progress.
    EXPECT_TRUE(has(d[0], "\"scene\":\"4\""));
    EXPECT_TRUE(has(d[0], "\"keepsProgress\":false,\"wayBack\":\"Menu\""));
    EXPECT_TRUE(has(d[0],
                    "\"path\":\"Canvas/DebugShowStage\",\"name\":\"DebugShowStage\","
                    "\"tag\":\"Untagged\",\"layer\":0,\"active\":false"))
        << "no way into the game's own next stage";

    // Cleared, the win panel's way back leads to the menu; the level keeps its own keys.
    EXPECT_TRUE(has(d[1], "\"scene\":\"Menu\""));
    EXPECT_EQ(setting(d[1], "GAMEMODE"), "0");
    EXPECT_EQ(setting(d[1], "STAGENO"), "3");
    EXPECT_EQ(setting(d[1], "lastLevel"), "5");
    EXPECT_TRUE(setting(d[1], "LEVELBEST3_1").has_value()) << "a best time of the level's own";
    EXPECT_EQ(setting(d[1], "BESTTIME3_1"), std::nullopt);
    EXPECT_EQ(setting(d[1], "LASTCLEAR1"), std::nullopt) << "no clear left pending";

    // The select screen finds nothing to melt: stage 3's button stands, no crystal is added, no
    // diamond spent, no flag, page or unlock written.
    EXPECT_TRUE(has(d[2], "\"scene\":\"Select\""));
    EXPECT_TRUE(buttonOf(d[2], 3));
    EXPECT_EQ(setting(d[2], "NUMOFCRYSTAL"), "2");
    EXPECT_EQ(setting(d[2], "NUMOFHAVEDIAMOND"), "9");
    for (const char* key : {"ISCLEAR1", "LASTCLEAR1", "LASTPAGE1", "UNLOCKEDPAGE1"})
        EXPECT_EQ(setting(d[2], key), std::nullopt) << key;

    // Level 2 cleared afterwards keeps the levels reached (lastLevel stays 5, not 3).
    EXPECT_TRUE(has(d[3], "\"scene\":\"2\""));
    EXPECT_EQ(setting(d[3], "lastLevel"), "5");
    EXPECT_TRUE(setting(d[3], "LEVELBEST1_1").has_value());
}

TEST(ProgressQa, APendingClearWithoutAButtonToMeltUnlocksNothing) {
    const Played run = play("select/qa/stale_clear.qa", "--ads-fill 0 --scene Select");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 4u);
    const std::vector<std::string>& d = run.dumps;

    // 1. Stage 3 was cleared before: page 1 keeps its stone and buttons, page 2 stays locked.
    EXPECT_EQ(setting(d[0], "UNLOCKEDPAGE1"), "1");
    EXPECT_EQ(setting(d[0], "LASTPAGE1"), "1");
    EXPECT_EQ(setting(d[0], "LASTCLEAR1"), "-1") << "the stale clear is dropped";
    EXPECT_EQ(setting(d[0], "ISCLEAR1"), "\"Ah4AAAD/fwAA\"");
    for (int stage = 15; stage < 30; ++stage) EXPECT_TRUE(buttonOf(d[0], stage)) << stage;
    EXPECT_EQ(setting(d[0], "NUMOFCRYSTAL"), std::nullopt);

    // 2. Page 0 was complete but its unlock had not run: it is finished.
    EXPECT_EQ(setting(d[1], "UNLOCKEDPAGE1"), "1");
    EXPECT_EQ(setting(d[1], "LASTPAGE1"), "1");

    // 3. Stage 20 lies on page 1, still locked: its button stays, nothing is recorded.
    EXPECT_TRUE(buttonOf(d[2], 20));
    EXPECT_EQ(setting(d[2], "LASTCLEAR1"), "-1");
    EXPECT_EQ(setting(d[2], "ISCLEAR1"), std::nullopt);
    EXPECT_EQ(setting(d[2], "NUMOFCRYSTAL"), std::nullopt);
    EXPECT_EQ(setting(d[2], "UNLOCKEDPAGE1"), std::nullopt);

    // 4. Page 1 is complete, page 0 is not: page 2 does not unlock.
    EXPECT_EQ(setting(d[3], "UNLOCKEDPAGE1"), "1");
    EXPECT_EQ(setting(d[3], "LASTPAGE1"), "1");
}

TEST(ProgressQa, TheLevelMenusDebugButtonsTakePressesClearOfTheBanner) {
    const Played run = play("legacy/qa/menu_debug.qa", "");  // the simulated network's banner shows
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_TRUE(has(run.dumps[0],
                    "\"path\":\"AdCanvas/AdBanners/AdBannerView\",\"name\":"
                    "\"AdBannerView\",\"tag\":\"Untagged\",\"layer\":0,"
                    "\"active\":true"));
    EXPECT_EQ(setting(run.dumps[0], "lastLevel"), "999");
    EXPECT_EQ(setting(run.dumps[0], "helpShowed"), "1");
    EXPECT_TRUE(has(run.dumps[1], "\"settings\":{}")) << "every key deleted";
}

}  // namespace
