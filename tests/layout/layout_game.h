// The game as a player starts it, drawn in software in a window of exactly the canvas's size.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/game.h"
#include "app/window_options.h"
#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/headless/automation.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/window_phone.h"
#include "platform/services/rating/rating_dialog.h"
#include "select/currency_panel.h"
#include "tests/layout/screens.h"

namespace layout {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = ::testing::TempDir() + "korokuji-layout-XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// With the fonts the game ships; the opening story already seen.
struct Game {
    TempFolder data;
    std::unique_ptr<rt::Settings> store = rt::makeMemorySettings();
    std::unique_ptr<rt::SdlBackend> window;
    std::unique_ptr<rt::Runtime> runtime;

    Game(const layout::CanvasShape& shape, const std::string& language) {
        rt::SdlBackend::Options o = gameWindowOptions();
        o.resourceRoot = KOROKUJI_RESOURCE_DIR;
        o.fontFolder = std::filesystem::path(KOROKUJI_RESOURCE_DIR) / "Fonts";
        o.systemFontFolders = {};
        // One window pixel a canvas unit: the canvas takes the window's shape.
        o.windowWidth = static_cast<int>(std::lround(shape.width));
        o.windowHeight = static_cast<int>(std::lround(shape.height));
        o.rasterCache = std::filesystem::path(::testing::TempDir()) / "korokuji-layout-raster";
        std::string error;
        window = rt::SdlBackend::open(o, &error);
        if (!window) {
            ADD_FAILURE() << error;
            return;
        }
        window->setSafeInsets(shape.safe);
        runtime = std::make_unique<rt::Runtime>(*window, *store, 11);
        Options options;
        options.headless = true;
        options.language = language;
        options.seed = 11;
        options.seedGiven = true;
        store->setInt("SHOWOPENING", 0);  // the story is a state of its own
        // The window's own phone: the share button shows the share panel a player sees.
        setUpGame(*runtime, options, data.path(),
                  [this](rt::Runtime& r) { installWindowPhoneAndSharePanel(r, *window); });
        // The rating request as a player sees it: the game's own dialog, not the recorder.
        if (rt::Object* recorder = runtime->find("RatingService")) runtime->destroy(*recorder);
        runtime->tick(1.0 / 60);  // the title's first frame, as a player's start has
        rt::installRatingDialog(*runtime, selection::ratingDialogStyle());
    }

    // Plays QA script lines without drawing them: only the frame a test looks at afterwards
    // is drawn, as a player would see it.
    rt::ScriptRunner::Result run(const std::string& lines, const std::string& name) {
        std::ostringstream ignored;
        rt::ScriptRunner runner(*runtime, *window, ignored);
        std::istringstream script(lines);
        window->setDrawing(false);
        const auto result = runner.run(script, name);
        window->setDrawing(true);
        return result;
    }

    // Plays QA script lines; false (with a failure) when a line is bad.
    bool play(const std::string& lines) {
        const auto result = run(lines, "script");
        EXPECT_EQ(result.exitCode, 0) << result.message;
        return result.exitCode == 0;
    }
};

}  // namespace layout
