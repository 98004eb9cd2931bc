/*
 * Feeds short argument lists to parseOptions and checks the result, without starting the game. A
 * good list must fill the options with the values given; a bad one must leave them empty, with an
 * error the tests search for the option's name. Each test builds its own lists and shares no state
 * with the others.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(Options, AdvertListTakesOnlyWebAddresses) {
    const ParsedOptions ok = parseOptions({"--advert-list", "http://127.0.0.1:8765/list.txt"});
    ASSERT_TRUE(ok.options) << ok.error;
    EXPECT_EQ(ok.options->advertList, "http://127.0.0.1:8765/list.txt");
    EXPECT_TRUE(parseOptions({}).options->advertList.empty()) << "the build's address";
    // An empty address is refused, unlike leaving the option out, which parses and leaves
    // advertList empty.
    for (const char* bad : {"file:///etc/passwd", "list.txt", "ftp://a/list.txt", ""}) {
        const ParsedOptions p = parseOptions({"--advert-list", bad});
        EXPECT_FALSE(p.options) << bad;
        EXPECT_NE(p.error.find("--advert-list"), std::string::npos) << bad;
    }
    EXPECT_FALSE(parseOptions({"--advert-list"}).options);
}

TEST(Options, TheAdvertCapTakesSecondsAndZeroTurnsItOff) {
    EXPECT_EQ(parseOptions({}).options->adsCap, 90) << "one interstitial a minute and a half";
    // These values are exact in binary, so comparing doubles with EXPECT_EQ needs no tolerance.
    for (const auto& [value, seconds] :
         std::vector<std::pair<const char*, double>>{{"0", 0}, {"30", 30}, {"2.5", 2.5}}) {
        const ParsedOptions p = parseOptions({"--ads-cap", value});
        ASSERT_TRUE(p.options) << value << ": " << p.error;
        EXPECT_EQ(p.options->adsCap, seconds) << value;
    }
    // The standard number parsers accept "-1", "inf" and "nan", so a conversion that succeeds is
    // not enough to pass here.
    for (const char* bad : {"-1", "inf", "nan", "soon", ""}) {
        const ParsedOptions p = parseOptions({"--ads-cap", bad});
        EXPECT_FALSE(p.options) << bad;
        EXPECT_NE(p.error.find("--ads-cap"), std::string::npos) << bad;
    }
}

// The next option is never taken for a missing value.
TEST(Options, AValueThatIsTheNextOptionIsRefused) {
    for (const char* option :
         {"--data-dir", "--lang", "--seed", "--script", "--scene", "--frames", "--ads-fill",
          "--ads-latency", "--ads-cap", "--ads-viewer", "--advert-list"}) {
        // Everything after the option is valid by itself, so the refusal can only come from its
        // missing value.
        const ParsedOptions p = parseOptions({option, "--headless", "--frames", "3"});
        EXPECT_FALSE(p.options) << option;
        EXPECT_NE(p.error.find(option), std::string::npos) << option << ": " << p.error;
    }
    // A value that merely contains dashes is still taken: the leading "./" keeps it from looking
    // like an option.
    const ParsedOptions dotted = parseOptions({"--data-dir", "./--headless", "--frames", "3"});
    ASSERT_TRUE(dotted.options) << dotted.error;
    EXPECT_EQ(dotted.options->dataDir, "./--headless");
}

// Going on live after a script needs a script to play first, and a window to go on in.
TEST(Options, GoingOnLiveNeedsAScriptInAWindow) {
    const ParsedOptions live = parseOptions({"--script", "win.qa", "--then-live"});
    ASSERT_TRUE(live.options) << live.error;
    EXPECT_TRUE(live.options->thenLive);
    // The first list lacks the script, the second has one but no window; the size printed on
    // failure, 1 or 4, tells which.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--then-live"},
          {"--headless", "--script", "win.qa", "--then-live"}}) {
        const ParsedOptions p = parseOptions(args);
        EXPECT_FALSE(p.options) << args.size();
        EXPECT_NE(p.error.find("--then-live"), std::string::npos) << p.error;
    }
}

}  // namespace
