// The game executable: a window by default, or headless under a QA script.
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/options.h"
#include "app/script.h"
#include "platform/headless/headless_backend.h"
#ifndef __EMSCRIPTEN__
#include "platform/services/notifications/desktop_notifications.h"
#endif
#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/store/lazy_settings.h"
#include "platform/store/sqlite_settings.h"

namespace {

// A temporary folder, removed with everything in it at the end of the run.
struct ScratchFolder {
    std::filesystem::path path;
    explicit ScratchFolder(bool wanted) {
        if (!wanted) return;
        std::string pattern = (std::filesystem::temp_directory_path() / "korokuji-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
};

std::unique_ptr<rt::Settings> openStore(const std::filesystem::path& dataDir) {
    std::string note;
    auto store = rt::openSettingsFile(dataDir / "settings.db", &note, [](const std::string& line) {
        std::cerr << "korokuji: " << line << "\n";
    });
    if (!note.empty()) std::cerr << "korokuji: " << note << "\n";
    if (!store) {
        std::cerr << "korokuji: progress cannot be saved this time (in-memory store)\n";
        store = rt::makeMemorySettings();
    }
    return store;
}

int runHeadless(const Options& o, rt::Settings& store, const std::filesystem::path& dataDir) {
    rt::HeadlessBackend backend;
    rt::Runtime runtime(backend, store, o.seed);
    setUpGame(runtime, o, dataDir);
    if (o.script.empty()) {
        for (long i = 0; i < o.frames && !runtime.quitRequested(); ++i) runtime.tick(1.0 / 60);
        store.save();
        return 0;
    }
    const int status = runScript(runtime, backend, o.script);
    store.save();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const ParsedOptions parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::cerr << "korokuji: " << parsed.error << "\n" << usageText();
        return 2;
    }
    Options o = *parsed.options;
    if (o.help) {
        std::cout << usageText();
        return 0;
    }
    if (o.version) {
        std::cout << versionText();
        return 0;
    }
    // A scene that does not exist is refused before anything runs or is written, as a script's
    // "scene" command refuses it.
    if (!o.scene.empty() && !isGameScene(o.scene)) {
        std::cerr << "korokuji: no scene named \"" << o.scene << "\"\n";
        return 2;
    }
    // Past a file-size limit (ulimit -f) a write fails instead of killing the game: the store
    // then keeps the refused write, as it does on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    if (!o.seedGiven)
        o.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // A headless run without --data-dir (a QA script) plays on a store of its own in a
    // temporary folder, never on the player's saved progress.
    const bool ownStore = o.headless && o.dataDir.empty();
    const ScratchFolder scratch(ownStore);
    std::filesystem::path dataDir = ownStore            ? scratch.path
                                    : o.dataDir.empty() ? rt::defaultDataDir("korokuji")
                                                        : std::filesystem::path(o.dataDir);
    if (dataDir.empty()) dataDir = ".";
    if (o.headless) {
        auto store =
            ownStore && scratch.path.empty() ? rt::makeMemorySettings() : openStore(dataDir);
        return runHeadless(o, *store, dataDir);
    }
    // The window's first frame reads no progress: the store opens when the game first uses it.
    auto store = std::make_unique<rt::LazySettings>([dataDir] { return openStore(dataDir); });
#ifdef __EMSCRIPTEN__
    // The page's frames go on after main() has returned, on this store: it lives as long as the
    // page.
    return runWindow(o, *store.release(), dataDir);
#else
    const int status = runWindow(o, *store, dataDir);
    // The window has closed: reminder commands still queued finish unseen, within their time.
    rt::finishReminderCommands();
    return status;
#endif
}
