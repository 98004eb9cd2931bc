// The game where the machine offers no phone utilities: the presses that would take a
// screenshot, share, copy or open a page do nothing, and play goes on.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/game.h"
#include "app/options.h"
#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/headless/automation.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene/object.h"
#include "platform/services/phone/phone.h"
#include "platform/ui/ui.h"

namespace {

struct GameWithoutPhone {
    std::filesystem::path data = std::filesystem::path(::testing::TempDir()) / "korokuji-no-phone";
    std::unique_ptr<rt::Settings> store = rt::makeMemorySettings();
    rt::HeadlessBackend backend;
    rt::Runtime runtime{backend, *store, 4};
    std::ostringstream out;
    rt::ScriptRunner qa{runtime, backend, out};

    GameWithoutPhone() {
        setenv("KOROKUJI_DEBUG", "1", 1);  // the puzzle's quick clear
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        Options o;
        o.headless = true;
        o.language = "en";
        setUpGame(runtime, o, data);
        runtime.destroyImmediate(*runtime.find("Phone"));
        runtime.tick(1.0 / 60);
    }
    ~GameWithoutPhone() {
        unsetenv("KOROKUJI_DEBUG");
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    rt::ScriptRunner::Result run(const std::string& script) {
        std::istringstream in(script);
        return qa.run(in, "qa.txt");
    }
    std::string text(const std::string& name) const {
        return runtime.find(name)->get<rt::Label>()->text;
    }
};

TEST(WithoutAPhone, PlaySharingAndTheStageCopyGoOnWithNothingTakenOrCopied) {
    GameWithoutPhone g;
    ASSERT_EQ(g.runtime.service<rt::Phone>(), nullptr);

    // The screenshot as play starts, then the share button of the win panel.
    auto r = g.run(
        "set-int GAMEMODE 0\nset-int STAGENO 60\nscene Puzzle\nwait 4.5\n"
        "click debugBtn\nwait 5\nclick ShareButton\nwait 0.5\n");
    ASSERT_EQ(r.exitCode, 0) << r.message;
    EXPECT_EQ(g.runtime.activeScene(), "Puzzle");
    EXPECT_TRUE(g.runtime.findPath("Canvas/WinUI")->activeInHierarchy()) << "the panel stays";
    EXPECT_FALSE(std::filesystem::exists(g.data / "screenshot.png"));

    // The designers' workbench shows the stage string and says it is not on a clipboard.
    r = g.run("scene Generator\nwait 1\nclick GenerateButton\nclick CopyButton\n");
    ASSERT_EQ(r.exitCode, 0) << r.message;
    EXPECT_FALSE(g.text("StageString").empty());
    EXPECT_EQ(g.text("Message"), "No clipboard here: the stage string is on screen");

    // A QA script's screenshot is refused with the reason, not taken for done.
    r = g.run("screenshot " + (g.data / "shot.png").string() + "\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.message.find("no screenshot"), std::string::npos) << r.message;
}

}  // namespace
