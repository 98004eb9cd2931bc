// The select screen started on a store holding anything at all: damaged, hand-edited or left
// by another version. It must come up and play on without a crash, and show what the monkey
// soak checks (held diamonds 0-99, crystals lit from the first slot, one page per slot).
//
// Input: four bytes per integer key below (little-endian), then the ISCLEAR arrays and
// "LASTDATETIME" as texts, one a line.
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/game.h"
#include "app/options.h"
#include "fuzz/targets.h"
#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/headless/headless_backend.h"
#include "tools/monkey/invariants.h"

namespace fuzz {
namespace {

constexpr const char* kIntegerKeys[] = {"GAMEMODE",         "STAGENO",        "LASTCLEAR1",
                                        "LASTCLEAR2",       "LASTPAGE1",      "LASTPAGE2",
                                        "UNLOCKEDPAGE1",    "UNLOCKEDPAGE2",  "NUMOFCRYSTAL",
                                        "NUMOFHAVEDIAMOND", "NUMOFMAXDIAMOND"};
constexpr const char* kTextKeys[] = {"ISCLEAR1", "ISCLEAR2", "LASTDATETIME"};

}  // namespace

int selectState(const uint8_t* data, size_t size) {
    auto store = rt::makeMemorySettings();
    size_t at = 0;
    for (const char* key : kIntegerKeys) {
        if (at + 4 > size) break;
        int32_t value = 0;
        std::memcpy(&value, data + at, 4);
        store->setInt(key, value);
        at += 4;
    }
    std::string_view rest(reinterpret_cast<const char*>(data) + at, size - at);
    for (const char* key : kTextKeys) {
        if (rest.empty()) break;
        const size_t end = rest.find('\n');
        store->setString(key, rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }

    rt::HeadlessBackend backend;
    rt::Runtime runtime(backend, *store, 1);
    Options options;
    options.headless = true;
    options.seedGiven = true;
    options.seed = 1;
    options.language = "en";
    options.scene = "Select";
    setUpGame(runtime, options, std::filesystem::temp_directory_path());
    if (!runtime.hasScene("Select")) return 0;
    // Ten seconds: the pending clear's melt, crystals, a page unlock and the meter all play.
    for (int frame = 0; frame < 600; ++frame) runtime.tick(1.0 / 60);
    require(runtime.activeScene() == "Select", "the select screen stays up on its own");
    const auto broken = monkey::brokenInvariants(runtime);
    if (!broken.empty()) require(false, broken.front().c_str());
    return 0;
}

}  // namespace fuzz
