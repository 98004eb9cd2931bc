// Every screen and state a player meets, in both languages and on every canvas shape, drawn in
// software and looked at for texts and buttons that a player would see as broken. With
// KOROKUJI_LAYOUT_SHOTS=DIR each screen's picture is written there to look at.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/game.h"
#include "app/window_options.h"
#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/headless/automation.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/services/phone/phone.h"
#include "tests/layout/layout_check.h"
#include "tests/layout/layout_game.h"
#include "tests/layout/screens.h"

namespace {

struct Case {
    layout::CanvasShape shape;
    const char* language;
    const layout::Screen* screen;
};

// Named in test output instead of bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.shape.name << " " << c.language << " " << c.screen->name;
}

std::vector<Case> allCases() {
    std::vector<Case> out;
    for (const layout::CanvasShape& shape : layout::kCanvasShapes)
        for (const char* language : {"en", "ja"})
            for (const layout::Screen& s : layout::screens()) out.push_back({shape, language, &s});
    return out;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.shape.name) + "_" + info.param.language + "_" +
           info.param.screen->name;
}

class Layout : public ::testing::TestWithParam<Case> {};

TEST_P(Layout, EveryTextReadsAndEveryButtonPresses) {
    const Case& c = GetParam();
    // The debug controls are read when the puzzle is built.
    if (c.screen->debug)
        setenv("KOROKUJI_DEBUG", "1", 1);
    else
        unsetenv("KOROKUJI_DEBUG");
    layout::Game game(c.shape, c.language);
    ASSERT_TRUE(game.window);
    const auto result = game.run(c.screen->script, c.screen->name);
    ASSERT_EQ(result.exitCode, 0) << result.message;

    layout::Seen seen;
    layout::look(*game.runtime, *game.window, seen);
    ASSERT_TRUE(seen.shot) << "nothing drawn";
    if (const char* dir = std::getenv("KOROKUJI_LAYOUT_SHOTS"); dir && *dir) {
        std::filesystem::create_directories(dir);
        game.runtime->service<rt::Phone>()->saveScreenshot(std::filesystem::path(dir) /
                                                           (caseName({c, 0}) + ".png"));
        std::ofstream(std::filesystem::path(dir) / (caseName({c, 0}) + ".json"))
            << rt::dumpJson(*game.runtime);
    }
    std::string report;
    for (const layout::Fault& f : layout::check(*game.runtime, seen)) report += "\n  " + f.what;
    EXPECT_TRUE(report.empty()) << c.screen->name << " (" << c.language << ", " << c.shape.name
                                << "):" << report;
}

INSTANTIATE_TEST_SUITE_P(Screens, Layout, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
