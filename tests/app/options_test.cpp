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

}  // namespace
