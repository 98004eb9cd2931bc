// The album, its replays and the pacing of full-screen adverts, played by QA scripts on the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/qa_play.h"

namespace {

using qa::has;
using qa::Played;
using qa::setting;

Played play(const std::string& script, const std::string& options) {
    return qa::play(KOROKUJI_EXE, KOROKUJI_TESTS_DIR "/album/qa/" + script, options);
}

// The dumped objects whose path begins with `prefix`, each as its JSON text.
std::vector<std::string> objects(const std::string& dump, const std::string& prefix) {
    std::vector<std::string> found;
    const std::string start = "{\"path\":\"";
    const size_t settings = dump.find("\"settings\":{");
    for (size_t at = dump.find(start); at != std::string::npos && at < settings;) {
        const size_t next = dump.find(start, at + 1);
        const std::string object =
            dump.substr(at, (next == std::string::npos ? settings : next) - at);
        if (object.compare(start.size(), prefix.size(), prefix) == 0) found.push_back(object);
        at = next;
    }
    return found;
}

// What an object's behaviours show, as the dump has it.
std::string info(const std::string& dump, const std::string& path) {
    const std::vector<std::string> o = objects(dump, path + "\"");
    if (o.empty()) return {};
    const size_t at = o.front().find("\"info\":");
    return at == std::string::npos ? std::string() : o.front().substr(at);
}

bool shown(const std::string& dump, const std::string& path) {
    const std::vector<std::string> o = objects(dump, path + "\"");
    return !o.empty() && has(o.front(), "\"active\":true");
}

TEST(AlbumQa, AColouredPageIsInTheAlbumAndAReplayKeepsOnlyItsRecords) {
    // No cap: every interstitial that is ready shows, so none can hide behind the cap.
    const Played run = play("album_and_replay.qa", "--ads-cap 0");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 9u);
    const std::vector<std::string>& d = run.dumps;

    // Before the page is coloured there is no album to open; once it is, the button shows.
    EXPECT_FALSE(shown(d[0], "Canvas/albumButton"));
    EXPECT_TRUE(shown(d[1], "Canvas/albumButton"));
    EXPECT_EQ(setting(d[1], "UNLOCKEDPAGE1"), "1");

    // From the select screen (in view: page 2, still stone) the album opens on page 1 of the
    // turning mode, the one coloured page, and counts the pages still in stone.
    EXPECT_TRUE(has(d[2], "\"scene\":\"Album\""));
    EXPECT_TRUE(has(info(d[2], "AlbumManager"), "\"pages\":1,\"current\":0,\"mode\":0,\"page\":0"));
    EXPECT_TRUE(has(d[2], "\"text\":\"Turn Mode · Page 1\""));
    EXPECT_TRUE(has(d[2], "\"text\":\"45 pages still in stone\""));
    for (int stage = 0; stage < 15; ++stage)
        EXPECT_TRUE(shown(d[2], "Canvas/stages/Stage" + std::to_string(stage))) << stage;
    EXPECT_TRUE(has(d[2], "\"text\":\"999.99\"")) << "stage 3's best time under its miniature";
    EXPECT_FALSE(shown(d[2], "Canvas/prevBtn"));
    EXPECT_FALSE(shown(d[2], "Canvas/nextBtn"));

    // A press on stage 3 replays it: the turning mode's stage 3, marked, without progress.
    EXPECT_TRUE(has(d[3], "\"scene\":\"Replay\""));
    EXPECT_TRUE(has(info(d[3], "GameController"), "\"keepsProgress\":false,\"wayBack\":\"Album\""));
    EXPECT_TRUE(has(d[3], "\"text\":\"REPLAY\""));
    EXPECT_EQ(setting(d[3], "STAGENO"), setting(d[2], "STAGENO")) << "the mode's own is untouched";

    // Cleared faster: the better time and the taps are kept; the win panel's way back is the
    // album, captioned so.
    EXPECT_TRUE(has(info(d[4], "GameController"), "\"newBest\":true"));
    EXPECT_NE(setting(d[4], "BESTTIME3_1"), "99999");
    EXPECT_TRUE(setting(d[4], "BESTTAPS3_1").has_value());
    EXPECT_TRUE(setting(d[4], "BESTTAPSPAR3_1").has_value());
    EXPECT_TRUE(has(d[4], "\"path\":\"Canvas/WinUI/WinPanel/StageSelectButton/StageSelectText\""));
    EXPECT_TRUE(has(d[4], "\"text\":\"Album\""));

    // Back in the album on that page, without an advert on the way: the interstitials of the
    // run are the two that followed the clear that coloured the page.
    EXPECT_TRUE(has(d[5], "\"scene\":\"Album\""));
    EXPECT_TRUE(has(info(d[5], "AlbumManager"), "\"mode\":0,\"page\":0"));
    EXPECT_TRUE(has(info(d[2], "AdNetwork"), "\"interstitialsShown\":2"));
    EXPECT_EQ(info(d[5], "AdNetwork"), info(d[2], "AdNetwork"));
    EXPECT_FALSE(has(d[5], "\"text\":\"999.99\"")) << "the miniature shows the new best";

    // The back key leads to the select screen, which is as it was before the album: the same
    // pages, buttons, diamonds and crystals, and the same progress in the store.
    EXPECT_TRUE(has(d[6], "\"scene\":\"Select\""));
    for (const char* prefix : {"Canvas/scrollView", "SelectManager", "Canvas/diamondDisplay"})
        EXPECT_EQ(objects(d[6], prefix), objects(d[1], prefix)) << prefix;
    for (const char* key : {"ISCLEAR1", "LASTCLEAR1", "LASTPAGE1", "UNLOCKEDPAGE1", "NUMOFCRYSTAL",
                            "NUMOFHAVEDIAMOND", "GAMEMODE", "STAGENO", "lastLevel"})
        EXPECT_EQ(setting(d[6], key), setting(d[1], key)) << key;

    // From the title the album opens on the page seen last; its back button returns there.
    EXPECT_TRUE(has(d[7], "\"scene\":\"Album\""));
    EXPECT_TRUE(has(info(d[7], "AlbumManager"), "\"mode\":0,\"page\":0"));
    EXPECT_TRUE(has(d[8], "\"scene\":\"Title\""));
    EXPECT_TRUE(shown(d[8], "Canvas/AlbumButton"));
}

TEST(AlbumQa, ThePagesOfBothModesTurnByArrowAndFlick) {
    const Played run = play("album_paging.qa", "");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.dumps.size(), 5u);
    const std::vector<std::string>& d = run.dumps;

    // The turning mode's page first, with taps under its miniatures; only the next arrow.
    EXPECT_TRUE(has(info(d[0], "AlbumManager"), "\"pages\":2,\"current\":0,\"mode\":0,\"page\":0"));
    EXPECT_TRUE(has(d[0], "\"text\":\"44 pages still in stone\""));
    EXPECT_TRUE(has(d[0], "\"picture\":\"WallPaper/wallPaper001\""));
    EXPECT_TRUE(has(d[0], "\"path\":\"Canvas/stages/Stage0/bestTaps\""));
    EXPECT_FALSE(shown(d[0], "Canvas/prevBtn"));
    EXPECT_TRUE(shown(d[0], "Canvas/nextBtn"));

    // The arrow turns to the exchange mode's page 3: its stages 30 to 44, times but no taps.
    EXPECT_TRUE(has(info(d[1], "AlbumManager"), "\"current\":1,\"mode\":1,\"page\":2"));
    EXPECT_TRUE(has(d[1], "\"text\":\"Swap Mode · Page 3\""));
    EXPECT_TRUE(has(d[1], "\"picture\":\"WallPaper/wallPaper073\""));
    EXPECT_TRUE(shown(d[1], "Canvas/stages/Stage44"));
    EXPECT_FALSE(has(d[1], "\"path\":\"Canvas/stages/Stage0\""));
    EXPECT_TRUE(has(d[1], "\"text\":\"042.17\""));
    EXPECT_FALSE(has(d[1], "bestTaps"));
    EXPECT_TRUE(shown(d[1], "Canvas/prevBtn"));
    EXPECT_FALSE(shown(d[1], "Canvas/nextBtn"));
    EXPECT_EQ(setting(d[1], "ALBUMMODE"), "1") << "the album remembers the page in view";
    EXPECT_EQ(setting(d[1], "ALBUMPAGE"), "2");

    // A short quick flick turns back one page; the back key leaves for the title.
    EXPECT_TRUE(has(info(d[2], "AlbumManager"), "\"current\":0,\"mode\":0,\"page\":0"));
    EXPECT_TRUE(has(d[3], "\"scene\":\"Title\""));

    // The player's switch for best times hides the records, not the stages.
    EXPECT_TRUE(shown(d[4], "Canvas/stages/Stage0/StageButton(Clone)"));
    EXPECT_FALSE(has(d[4], "Canvas/stages/Stage0/bestTime"));
    EXPECT_FALSE(has(d[4], "Canvas/stages/Stage0/bestTaps"));
}

TEST(AlbumQa, OneInterstitialUnderTheCapForThreeClearsInAMinuteAndAPagesReward) {
    struct Case {
        const char* options;
        const char* shown;
    };
    for (const Case c :
         {Case{"", "\"interstitialsShown\":1"}, Case{"--ads-cap 90", "\"interstitialsShown\":1"},
          Case{"--ads-cap 0", "\"interstitialsShown\":3"}}) {
        const Played run = play("three_clears.qa", c.options);
        ASSERT_EQ(run.status, 0) << c.options;
        ASSERT_EQ(run.dumps.size(), 1u);
        EXPECT_TRUE(has(run.dumps[0], "\"scene\":\"Select\"")) << "every clear got back";
        EXPECT_TRUE(has(info(run.dumps[0], "AdNetwork"), c.shown)) << "options: " << c.options;
    }

    // A clear that colours a page: the select screen's interstitial shares the puzzle's cap, so
    // the page's reward follows the advert after the clear with none of its own (with the cap
    // off, the album test above sees both).
    const Played page = play("album_and_replay.qa", "");
    ASSERT_EQ(page.status, 0);
    ASSERT_GE(page.dumps.size(), 2u);
    EXPECT_EQ(setting(page.dumps[1], "UNLOCKEDPAGE1"), "1") << "the page was coloured";
    EXPECT_TRUE(has(info(page.dumps[1], "AdNetwork"), "\"interstitialsShown\":1"));
}

}  // namespace
