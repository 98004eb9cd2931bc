#include "platform/device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "temp_dir.h"

namespace {

using rt::Language;

TEST(DetectLanguageTest, JapaneseOnlyWhenTheDecidingVariableSaysSo) {
    struct Case {
        const char* language;  // LANGUAGE
        const char* lang;      // LANG
        Language expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, Language::English},
        {nullptr, "ja", Language::Japanese},
        {nullptr, "ja_JP.UTF-8", Language::Japanese},
        {nullptr, "ja_JP.eucJP@x", Language::Japanese},
        {nullptr, "en_US.UTF-8", Language::English},
        {nullptr, "C", Language::English},
        {nullptr, "C.UTF-8", Language::English},
        {nullptr, "POSIX", Language::English},
        {nullptr, "", Language::English},
        {nullptr, "jam_XX", Language::English},  // another language that starts with "ja"
        {"ja:en", "en_US.UTF-8", Language::Japanese},
        {"en:ja", "ja_JP.UTF-8", Language::English},  // LANGUAGE wins, first entry counts
        {"", "ja_JP.UTF-8", Language::Japanese},      // empty LANGUAGE falls through to LANG
        {":ja", "en_US", Language::Japanese},         // empty entries are skipped
        {"fr_FR", "ja_JP.UTF-8", Language::English},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rt::detectLanguage(c.language, c.lang), c.expected)
            << "LANGUAGE=" << (c.language ? c.language : "(unset)")
            << " LANG=" << (c.lang ? c.lang : "(unset)");
    }
}

TEST(OpenableUrlTest, AcceptsOnlyWebAndMailAddresses) {
    const char* accepted[] = {
        "https://example.com/korokorokujira",
        "http://example.com",
        "HTTPS://EXAMPLE.COM/Privacy",
        "https://example.com/p?a=1&b=%E3%81%8F#top",
        "mailto:support@example.com?subject=Hello",
    };
    const char* rejected[] = {
        "",
        "https://",
        "https:///etc/passwd",
        "mailto:",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com",
        "example.com",
        "-https://example.com",
        "https://example.com/a b",
        "https://example.com/\"x\"",
        "https://example.com/`id`",
        "https://example.com/\n",
        "https://example.com/\x7f",
        "https://例え.jp",
    };
    for (const char* url : accepted) EXPECT_TRUE(rt::isOpenableUrl(url)) << url;
    for (const char* url : rejected) EXPECT_FALSE(rt::isOpenableUrl(url)) << url;
    EXPECT_FALSE(rt::isOpenableUrl(std::string_view("https://a.example/\0x", 20)));
}

// Puts a stand-in opener first on PATH that records its arguments, one per line.
class OpenUrlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        oldPath_ = path ? std::optional<std::string>(path) : std::nullopt;
        const auto opener = dir_.path() / "xdg-open";
        writeBytes(opener, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                               record_.string() + ".tmp\"\nmv \"" + record_.string() + ".tmp\" \"" +
                               record_.string() + "\"\n");
        chmod(opener.c_str(), 0755);
        setenv("PATH", (dir_.path().string() + ":" + oldPath_.value_or("/usr/bin:/bin")).c_str(),
               1);
    }
    void TearDown() override { oldPath_ ? setenv("PATH", oldPath_->c_str(), 1) : unsetenv("PATH"); }

    std::string waitForRecord() const {
        for (int i = 0; i < 500 && !std::filesystem::exists(record_); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return readBytes(record_);
    }

    TempDir dir_;
    std::filesystem::path record_ = dir_.path() / "args.txt";
    std::optional<std::string> oldPath_;
};

TEST_F(OpenUrlTest, PassesTheUrlAsOneArgumentWithoutAShell) {
    const std::string url = "https://example.com/p?a=1&b=2;c=$(id)";
    ASSERT_TRUE(rt::openUrl(url));
    EXPECT_EQ(waitForRecord(), url + "\n");
}

TEST_F(OpenUrlTest, StartsNothingForAUrlThatIsNotOpenable) {
    EXPECT_FALSE(rt::openUrl("file:///etc/passwd"));
    EXPECT_FALSE(rt::openUrl("https://example.com/ x"));
    ASSERT_TRUE(rt::openUrl("https://example.com/"));  // the opener does run when allowed
    EXPECT_EQ(waitForRecord(), "https://example.com/\n");
}

TEST_F(OpenUrlTest, ReportsFailureWhenNoOpenerExists) {
    setenv("PATH", dir_.path().string().c_str(), 1);
    std::filesystem::remove(dir_.path() / "xdg-open");
    EXPECT_FALSE(rt::openUrl("https://example.com/"));
}

}  // namespace
