#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Command-line options of the game executable.
struct Options {
    bool headless = false;
    std::string dataDir;   // empty: the user's data folder
    std::string language;  // "ja", "en" or empty (from the locale)
    uint64_t seed = 0;     // 0: from the clock
    bool seedGiven = false;
    std::string script;     // headless: a script file, or "-" for standard input
    bool thenLive = false;  // in a window: after the script, run on in real time
    std::string scene;      // the first scene; empty: the game's own start
    long frames = -1;       // run this many frames, then quit (-1: until quit)
    // The simulated ad network.
    double adsFill = 1;
    double adsLatency = 0.5;
    // The network's frequency cap of the interstitials, in seconds (0: none).
    double adsCap = 90;
    std::string
        adsViewer;  // "person", "watch" or "skip"; empty: person in a window, watch headless
    std::string advertList;  // the icon-advert list address; empty: the build's setting
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    std::optional<Options> options;
    std::string error;  // when options is empty
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
// What --help prints: every option and what it does.
const char* usageText();
// What --version prints.
const char* versionText();
