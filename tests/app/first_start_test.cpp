// The first start of the game as a player meets it, played by the QA script first_start.qa.
#include <gtest/gtest.h>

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

// The dumps in the script's output, one string each (a dump starts with its scene).
std::vector<std::string> dumps(const std::string& out) {
    // A line that begins with the scene key opens a new string, and the lines after it are added
    // to that string. Anything printed before the first dump is dropped.
    std::vector<std::string> all;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        // With a start position of 0, rfind can match only at the beginning of the line, so the
        // same text further along does not open a new dump.
        if (line.rfind("{\"scene\"", 0) == 0) all.emplace_back();
        if (!all.empty()) all.back() += line + "\n";
    }
    return all;
}

bool has(const std::string& dump, const std::string& part) {
    return dump.find(part) != std::string::npos;
}

TEST(FirstStart, SplashStoryTitleHowToAndOnToTheSelectScreen) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "korokuji-first-start-test";
    // A failed ASSERT leaves the test before the removal at its end, so a folder from an earlier
    // run may still be here.
    std::filesystem::remove_all(data);
    auto store = rt::makeMemorySettings();  // a fresh install
    rt::HeadlessBackend backend;
    rt::Runtime runtime(backend, *store, 1);
    Options options;
    options.headless = true;
    options.language = "en";
    setUpGame(runtime, options, data);
    std::ostringstream out;
    rt::ScriptRunner runner(runtime, backend, out);
    std::ifstream script(KOROKUJI_FIRST_START_SCRIPT);
    ASSERT_TRUE(script) << KOROKUJI_FIRST_START_SCRIPT;
    const auto result = runner.run(script, "first_start.qa");
    ASSERT_EQ(result.exitCode, 0) << result.message;

    const std::vector<std::string> d = dumps(out.str());
    // This has to be an ASSERT, because the checks below index up to d[5] and would read past the
    // end of a shorter list.
    ASSERT_EQ(d.size(), 6u) << out.str();
    EXPECT_TRUE(has(d[0], "\"scene\":\"Opening\""));
    EXPECT_TRUE(has(d[0],
                    "\"path\":\"Splash\",\"name\":\"Splash\",\"tag\":\"Untagged\","
                    "\"layer\":0,\"active\":true"))
        << "the splash is over the story";
    // The splash is still listed in the second dump, but is now inactive.
    EXPECT_TRUE(has(d[1],
                    "\"path\":\"Splash\",\"name\":\"Splash\",\"tag\":\"Untagged\","
                    "\"layer\":0,\"active\":false"));
    EXPECT_TRUE(has(d[2], "\"scene\":\"Opening\""));
    EXPECT_TRUE(has(d[2],
                    "\"path\":\"Canvas/page05\",\"name\":\"page05\",\"tag\":\"Untagged\","
                    "\"layer\":0,\"active\":true"))
        << "the last page after four turns";
    EXPECT_TRUE(has(d[3], "\"scene\":\"Title\""));
    // By the time the title is reached, the story has been marked as seen. The tests below store
    // the same 0 to begin at the title.
    EXPECT_TRUE(has(d[3], "\"SHOWOPENING\":0"));
    EXPECT_TRUE(has(d[4], "\"scene\":\"HowTo\""));
    EXPECT_TRUE(has(d[4], "\"GAMEMODE\":0"));
    // The how-to records that it was shown. With this value already stored, the same mode opens
    // the select screen directly, as the last test checks.
    EXPECT_TRUE(has(d[4], "\"ISPLAYED1\":1"));
    EXPECT_TRUE(has(d[5], "\"scene\":\"Select\""));
    std::filesystem::remove_all(data);
}

TEST(FirstStart, TheRandomModeGoesStraightToThePuzzleAndItsHomeButtonBackToTheTitle) {
    auto store = rt::makeMemorySettings();
    // Skips the opening story, so that the script finds the title and its buttons after the first
    // wait.
    store->setInt("SHOWOPENING", 0);
    store->setInt("UNLOCKEDPAGE2", 5);
    rt::HeadlessBackend backend;
    rt::Runtime runtime(backend, *store, 1);
    Options options;
    options.headless = true;
    setUpGame(runtime, options, std::filesystem::temp_directory_path());
    std::ostringstream out;
    rt::ScriptRunner runner(runtime, backend, out);
    std::istringstream script(
        "wait 2.5\n"
        "click Canvas/playButton3\n"
        "wait 1.1\n");
    ASSERT_EQ(runner.run(script, "random.qa").exitCode, 0);
    EXPECT_EQ(runtime.activeScene(), "Puzzle");
    // The stored mode counts from 0, so playButton3 gives 2. The fallback of -1 makes a value that
    // was never written fail the check.
    EXPECT_EQ(store->getInt("GAMEMODE", -1), 2);
    // The board fades in; then home, past the interstitial the simulated viewer watches.
    std::istringstream back(
        "wait 3.5\n"
        "click Canvas/StageButton/titleButton\n"
        "wait 6\n");
    // The same runner and runtime go on from the puzzle; only the stream is new. The wait of 6
    // seconds has to cover the advert as well as the change of scene.
    ASSERT_EQ(runner.run(back, "random.qa").exitCode, 0);
    EXPECT_EQ(runtime.activeScene(), "Title");
}

TEST(FirstStart, ALaterChoiceOfTheModeOpensTheSelectScreenWhoseHomeButtonLeadsBack) {
    auto store = rt::makeMemorySettings();
    store->setInt("SHOWOPENING", 0);
    // This key makes the difference from the first test, where the how-to came before the select
    // screen.
    store->setInt("ISPLAYED1", 1);  // the how-to has been seen
    rt::HeadlessBackend backend;
    rt::Runtime runtime(backend, *store, 1);
    Options options;
    options.headless = true;
    setUpGame(runtime, options, std::filesystem::temp_directory_path());
    std::ostringstream out;
    rt::ScriptRunner runner(runtime, backend, out);
    std::istringstream script(
        "wait 2.5\n"
        "click Canvas/playButton1\n"
        "wait 1.1\n");
    // The scene is checked between the two scripts, since the second one clicks a button that
    // belongs to the select screen.
    ASSERT_EQ(runner.run(script, "select.qa").exitCode, 0);
    EXPECT_EQ(runtime.activeScene(), "Select");
    std::istringstream back(
        "wait 2\n"
        "click Canvas/titleButton\n"
        "wait 3\n");
    ASSERT_EQ(runner.run(back, "select.qa").exitCode, 0);
    EXPECT_EQ(runtime.activeScene(), "Title");
}

}  // namespace
