/*
 * Checks how the interface language is chosen from the locale variables, which URLs may be opened,
 * and how an accepted URL reaches the desktop's xdg-open. The first two are tested as plain
 * functions over tables of cases. The last runs a real child process: a small script placed on
 * PATH writes its arguments to a file, and the test polls for that file.
 */
#include "platform/core/device.h"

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

// A null pointer stands for an unset variable, and an empty one is passed over in the same way.
// Only the language code before the underscore, dot or at sign counts, and it must match whole, so
// jam_XX is not ja. When nothing names a language that has texts, the result is English.
TEST(DetectLanguageTest, LanguageListThenLcAllThenLcMessagesThenLang) {
    struct Case {
        rt::LocaleVariables v;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        Language expected;
    };
    const Case cases[] = {
        {{}, Language::English},
        {{nullptr, nullptr, nullptr, "ja"}, Language::Japanese},
        {{nullptr, nullptr, nullptr, "ja_JP.UTF-8"}, Language::Japanese},
        {{nullptr, nullptr, nullptr, "ja_JP.eucJP@x"}, Language::Japanese},
        {{nullptr, nullptr, nullptr, "en_US.UTF-8"}, Language::English},
        {{nullptr, nullptr, nullptr, "C"}, Language::English},
        {{nullptr, nullptr, nullptr, "C.UTF-8"}, Language::English},
        {{nullptr, nullptr, nullptr, "POSIX"}, Language::English},
        {{nullptr, nullptr, nullptr, ""}, Language::English},
        {{nullptr, nullptr, nullptr, "jam_XX"}, Language::English},  // not Japanese
        // LANGUAGE: the first entry with texts counts; others and empty entries are skipped.
        {{"ja:en", nullptr, nullptr, "en_US.UTF-8"}, Language::Japanese},
        {{"en:ja", nullptr, nullptr, "ja_JP.UTF-8"}, Language::English},
        {{"fr:ja", nullptr, nullptr, "en_US.UTF-8"}, Language::Japanese},
        {{"fr_FR:de:en_GB:ja", nullptr, nullptr, nullptr}, Language::English},
        {{":ja", nullptr, nullptr, "en_US"}, Language::Japanese},
        {{"", nullptr, nullptr, "ja_JP.UTF-8"}, Language::Japanese},
        // A list without any language that has texts falls through to the locale.
        {{"fr_FR", nullptr, nullptr, "ja_JP.UTF-8"}, Language::Japanese},
        {{"fr:de", "ja_JP.UTF-8", nullptr, nullptr}, Language::Japanese},
        // LC_ALL over LC_MESSAGES over LANG.
        {{nullptr, "ja_JP.UTF-8", nullptr, "en_US.UTF-8"}, Language::Japanese},
        {{nullptr, "C", "ja_JP.UTF-8", "ja_JP.UTF-8"}, Language::English},
        {{nullptr, nullptr, "ja_JP.UTF-8", "en_US.UTF-8"}, Language::Japanese},
        {{nullptr, "", "en_US.UTF-8", "ja_JP.UTF-8"}, Language::English},
        {{nullptr, "", "", "ja_JP.UTF-8"}, Language::Japanese},
    };
    // Streaming a null char pointer is not allowed, so unset variables are turned into a word of
    // their own, which also tells them from empty ones.
    auto show = [](const char* v) { return v ? "\"" + std::string(v) + "\"" : "(unset)"; };
    for (const Case& c : cases) {
        EXPECT_EQ(rt::detectLanguage(c.v), c.expected)
            << "LANGUAGE=" << show(c.v.language) << " LC_ALL=" << show(c.v.lcAll)
            << " LC_MESSAGES=" << show(c.v.lcMessages) << " LANG=" << show(c.v.lang);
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
    // The explicit length of 20 keeps the NUL and the x behind it in the view; built from the
    // plain literal, it would end at the NUL and look like an acceptable URL.
    EXPECT_FALSE(rt::isOpenableUrl(std::string_view("https://a.example/\0x", 20)));
}

// Puts a stand-in opener first on PATH that records its arguments, one per line.
class OpenUrlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        oldPath_ = path ? std::optional<std::string>(path) : std::nullopt;
        const auto opener = dir_.path() / "xdg-open";
        // The script writes to a temporary name and renames it at the end, so once the record
        // exists it is complete.
        writeBytes(opener, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                               record_.string() + ".tmp\"\nmv \"" + record_.string() + ".tmp\" \"" +
                               record_.string() + "\"\n");
        chmod(opener.c_str(), 0755);
        setenv("PATH", (dir_.path().string() + ":" + oldPath_.value_or("/usr/bin:/bin")).c_str(),
               1);
    }
    void TearDown() override { oldPath_ ? setenv("PATH", oldPath_->c_str(), 1) : unsetenv("PATH"); }

    // The opener runs in its own process and may finish after openUrl returns, so this waits up to
    // 500 * 20 ms = 10 seconds for the record.
    std::string waitForRecord() const {
        for (int i = 0; i < 500 && !std::filesystem::exists(record_); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return readBytes(record_);
    }

    // Must be declared before record_, whose initial value is built from its path.
    TempDir dir_;
    std::filesystem::path record_ = dir_.path() / "args.txt";
    std::optional<std::string> oldPath_;
};

TEST_F(OpenUrlTest, PassesTheUrlAsOneArgumentWithoutAShell) {
    // A shell would split this at the ampersand and semicolon and expand $(id). One unchanged line
    // in the record shows that neither happened.
    const std::string url = "https://example.com/p?a=1&b=2;c=$(id)";
    ASSERT_TRUE(rt::openUrl(url));
    EXPECT_EQ(waitForRecord(), url + "\n");
}

TEST_F(OpenUrlTest, StartsNothingForAUrlThatIsNotOpenable) {
    // One refusal is for the scheme, the other for a blank in a URL whose scheme is accepted.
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
