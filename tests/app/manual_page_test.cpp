// The manual page, korokuji(6), is written by hand: it must name exactly the options --help
// prints and the scenes the game registers, as --help lists them, so they cannot drift apart.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/game.h"
#include "app/options.h"
#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/headless/headless_backend.h"

namespace {

using Names = std::set<std::string>;

std::string helpText() {
    std::string out;
    FILE* p = popen("'" KOROKUJI_EXE "' --help", "r");
    if (!p) return out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    pclose(p);
    return out;
}

// The page as text: roff's escaped hyphens become hyphens and font changes go.
std::string manualPage() {
    std::ifstream in(KOROKUJI_MANUAL_PAGE);
    std::stringstream page;
    page << in.rdbuf();
    std::string text = std::regex_replace(page.str(), std::regex(R"(\\-)"), "-");
    return std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
}

// Every option named in a text: "--word-word" and the short "-h", not hyphens inside words.
Names optionsIn(const std::string& text) {
    static const std::regex option(R"((^|[^\w-])(--[a-z][a-z-]*[a-z]|-[a-z])\b)");
    Names found;
    for (std::sregex_iterator i(text.begin(), text.end(), option), end; i != end; ++i)
        found.insert((*i)[2]);
    return found;
}

// The names the page's SCENES section lists, one ".TP" entry each.
Names scenesIn(const std::string& page) {
    const size_t from = page.find("\n.SH SCENES\n");
    const size_t to = page.find("\n.SH ", from + 1);
    std::istringstream section(page.substr(from, to - from));
    Names scenes;
    bool entry = false;
    for (std::string line; std::getline(section, line);) {
        if (entry && line.rfind(".B ", 0) == 0) scenes.insert(line.substr(3));
        if (entry && line.rfind(".IR 1 ", 0) == 0) scenes.insert("1 ... N");
        entry = line == ".TP";
    }
    return scenes;
}

// The scenes --help lists: a name at the start of each entry under "Scenes:".
Names scenesInHelp(const std::string& help) {
    const size_t from = help.find("\nScenes:\n");
    Names scenes;
    if (from == std::string::npos) return scenes;
    std::istringstream section(help.substr(from + 9));
    static const std::regex entry(R"(^  ([A-Za-z]\w*)\s)");
    std::smatch m;
    for (std::string line; std::getline(section, line) && !line.empty();)
        if (std::regex_search(line, m, entry)) scenes.insert(m[1]);
    return scenes;
}

TEST(ManualPage, NamesEveryOptionOfTheHelpAndNoOther) {
    const std::string help = helpText();
    ASSERT_NE(help.find("--help"), std::string::npos) << help;
    const Names inHelp = optionsIn(help);
    EXPECT_EQ(optionsIn(manualPage()), inHelp);
    EXPECT_TRUE(inHelp.count("--scene") && inHelp.count("-h")) << "the pattern reads the help";
    EXPECT_NE(manualPage().find("\"korokuji " KOROKUJI_VERSION "\""), std::string::npos)
        << "the page's header names another version";
}

TEST(ManualPage, ListsEverySceneTheGameCanStartIn) {
    auto store = rt::makeMemorySettings();
    rt::HeadlessBackend backend;
    rt::Runtime runtime(backend, *store, 1);
    Options o;
    o.headless = true;
    setUpGame(runtime, o, std::filesystem::temp_directory_path());
    Names registered;
    for (const std::string& scene : runtime.sceneNames())
        registered.insert(scene.find_first_not_of("0123456789") == std::string::npos ? "1 ... N"
                                                                                     : scene);
    const std::string page = manualPage();
    ASSERT_NE(page.find(".SH SCENES"), std::string::npos);
    EXPECT_EQ(scenesIn(page), registered);
    // --help lists the same scenes by name (the levels in words).
    registered.erase("1 ... N");
    EXPECT_EQ(scenesInHelp(helpText()), registered);
}

}  // namespace
