#include "app/options.h"

#include <gtest/gtest.h>

namespace {

TEST(Options, AdvertListTakesOnlyWebAddresses) {
    const ParsedOptions ok = parseOptions({"--advert-list", "http://127.0.0.1:8765/list.txt"});
    ASSERT_TRUE(ok.options) << ok.error;
    EXPECT_EQ(ok.options->advertList, "http://127.0.0.1:8765/list.txt");
    EXPECT_TRUE(parseOptions({}).options->advertList.empty()) << "the build's address";
    for (const char* bad : {"file:///etc/passwd", "list.txt", "ftp://a/list.txt", ""}) {
        const ParsedOptions p = parseOptions({"--advert-list", bad});
        EXPECT_FALSE(p.options) << bad;
        EXPECT_NE(p.error.find("--advert-list"), std::string::npos) << bad;
    }
    EXPECT_FALSE(parseOptions({"--advert-list"}).options);
}

// The next option is never taken for a missing value.
TEST(Options, AValueThatIsTheNextOptionIsRefused) {
    for (const char* option : {"--data-dir", "--lang", "--seed", "--script", "--scene", "--frames",
                               "--ads-fill", "--ads-latency", "--ads-viewer", "--advert-list"}) {
        const ParsedOptions p = parseOptions({option, "--headless", "--frames", "3"});
        EXPECT_FALSE(p.options) << option;
        EXPECT_NE(p.error.find(option), std::string::npos) << option << ": " << p.error;
    }
    const ParsedOptions dotted = parseOptions({"--data-dir", "./--headless", "--frames", "3"});
    ASSERT_TRUE(dotted.options) << dotted.error;
    EXPECT_EQ(dotted.options->dataDir, "./--headless");
}

}  // namespace
