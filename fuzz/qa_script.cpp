// The QA script runner, in-process, against the game on a memory store: any bytes as a script
// must end in a result (exit status 0 or 2 with a message), never a crash or a hang.
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "app/game.h"
#include "app/options.h"
#include "fuzz/targets.h"
#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/headless/automation.h"
#include "platform/headless/headless_backend.h"

namespace fuzz {
namespace {

// A script may run at most this many frames (a few simulated minutes), so every input ends fast.
constexpr long kFrameBudget = 6'000;
constexpr size_t kMaxShownMessage = 200;

// The script with every "dump FILE" cut to "dump": the fuzzer must not write files it names.
std::string withoutFileDumps(std::string_view script) {
    std::string out;
    size_t start = 0;
    while (start <= script.size()) {
        size_t end = script.find('\n', start);
        if (end == std::string_view::npos) end = script.size();
        std::string_view line = script.substr(start, end - start);
        const std::string_view code = line.substr(0, line.find('#'));
        const size_t first = code.find_first_not_of(" \t");
        if (first != std::string_view::npos && code.substr(first, 4) == "dump" &&
            code.find_first_not_of(" \t\r", first + 4) != std::string_view::npos) {
            line = "dump";
        }
        out.append(line);
        if (end < script.size()) out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace

int qaScript(const uint8_t* data, size_t size) {
    const std::string script =
        withoutFileDumps(std::string_view(reinterpret_cast<const char*>(data), size));
    auto store = rt::makeMemorySettings();
    rt::HeadlessBackend backend;
    rt::Runtime runtime(backend, *store, 1);
    Options options;
    options.headless = true;
    options.seedGiven = true;
    options.seed = 1;
    options.language = "en";
    options.adsLatency = 0;
    setUpGame(runtime, options, std::filesystem::temp_directory_path());

    std::ostringstream out;
    rt::ScriptRunner runner(runtime, backend, out);
    runner.limitFrames(kFrameBudget);
    std::istringstream in(script);
    const rt::ScriptRunner::Result result = runner.run(in, "fuzz");
    require(result.exitCode == 0 || result.exitCode == 2, "a run ends in status 0 or 2");
    require((result.exitCode == 0) == result.message.empty(), "a failed run says why");
    require(result.message.size() < kMaxShownMessage, "an error message stays short");
    for (const char c : result.message) {
        require(static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f,
                "an error message holds printable ASCII only");
    }
    return 0;
}

}  // namespace fuzz
