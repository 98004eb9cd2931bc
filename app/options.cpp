#include "app/options.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "platform/number_text.h"
#include "platform/web_request.h"

namespace {

template <class T>
bool parseNumber(const std::string& s, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        return rt::parseReal(s, out);
    } else {
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc{} && end == s.data() + s.size();
    }
}

}  // namespace

const char* usageText() {
    return "usage: korokuji [OPTION]...\n"
           "Korokoro Kujira Puzzle: turn and swap tiles until every whale is whole.\n"
           "The game opens with a short splash, shows the opening story on the first start,\n"
           "then the title, where a mode is chosen and its stage select leads to the\n"
           "stages.\n"
           "\n"
           "  --lang ja|en            the language of the texts (default: from LANGUAGE,\n"
           "                          LC_ALL, LC_MESSAGES or LANG; otherwise English)\n"
           "  --data-dir DIR          where progress is saved (default: the user's data\n"
           "                          folder, $XDG_DATA_HOME/korokuji)\n"
           "  --scene NAME            start in this scene instead: Title, Opening, HowTo,\n"
           "                          Select, Puzzle, Album, Replay, Menu, Generator,\n"
           "                          Demo, or a level 1 to N (see below)\n"
           "  --seed N                the seed of the random source: the same seed plays\n"
           "                          the same boards\n"
           "  --frames N              run N frames, then quit\n"
           "  --headless              run without a window on a simulated clock; without\n"
           "                          --data-dir on a store of its own, never the player's\n"
           "  --script FILE|-         play a QA script (a file, or - for standard input);\n"
           "                          in a window unless --headless\n"
           "  --ads-fill RATE         share of advert requests the simulated network\n"
           "                          fills, 0 to 1 (default 1)\n"
           "  --ads-latency SECONDS   how long the simulated network takes to answer\n"
           "                          (default 0.5)\n"
           "  --ads-cap SECONDS       the simulated network's frequency cap: at most one\n"
           "                          full-screen advert (interstitial) in that many\n"
           "                          seconds, the two interstitials sharing one cap;\n"
           "                          0 turns it off (default 90)\n"
           "  --ads-viewer person|watch|skip\n"
           "                          who closes full-screen adverts: you (default in a\n"
           "                          window), a viewer who watches to the end (default\n"
           "                          headless), or one who skips\n"
           "  --advert-list URL       where the icon adverts' list is downloaded from\n"
           "                          (http or https; default: the build's setting)\n"
           "  --version               print the version and exit\n"
           "  -h, --help              print this help and exit\n"
           "\n"
           "Scenes:\n"
           "  Title                   the title screen (the default start, after the splash)\n"
           "  Opening                 the opening story shown on the first start\n"
           "  HowTo                   how the mode last chosen is played\n"
           "  Select                  the stage select of the mode last chosen\n"
           "  Puzzle                  the stage last chosen, in the mode last chosen\n"
           "  Album                   the pictures of the pages turned to colour, in\n"
           "                          every mode; a stage pressed there is replayed\n"
           "  Replay                  the stage last chosen in the album, played again\n"
           "                          for a better time without changing progress\n"
           "  Menu                    the older level menu; level k (1 to N) plays stage\n"
           "                          k - 1 in the turning mode\n"
           "  Generator               the stage designers' workbench\n"
           "  Demo                    a test screen of the runtime: a tile that turns on a\n"
           "                          tap, a counting button and an icon advert\n";
}

const char* versionText() {
    return "korokuji " KOROKUJI_VERSION "\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    Options o;
    auto fail = [](std::string why) { return ParsedOptions{std::nullopt, std::move(why)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A value never starts with "--": that is the next option, and the value is missing.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (a == "--lang") {
            if (!value(o.language) || (o.language != "ja" && o.language != "en"))
                return fail("--lang takes ja or en");
        } else if (a == "--seed") {
            if (!value(v) || !parseNumber(v, o.seed)) return fail("--seed takes a whole number");
            o.seedGiven = true;
        } else if (a == "--script") {
            if (!value(o.script) || o.script.empty()) return fail("--script needs a file or -");
        } else if (a == "--scene") {
            if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene name");
        } else if (a == "--frames") {
            if (!value(v) || !parseNumber(v, o.frames) || o.frames < 0)
                return fail("--frames takes a count of frames");
        } else if (a == "--ads-fill") {
            if (!value(v) || !parseNumber(v, o.adsFill) || !(o.adsFill >= 0 && o.adsFill <= 1))
                return fail("--ads-fill takes a rate from 0 to 1");
        } else if (a == "--ads-latency") {
            if (!value(v) || !parseNumber(v, o.adsLatency) || !(o.adsLatency >= 0) ||
                !std::isfinite(o.adsLatency))
                return fail("--ads-latency takes seconds (0 or more)");
        } else if (a == "--ads-cap") {
            if (!value(v) || !parseNumber(v, o.adsCap) || !(o.adsCap >= 0) ||
                !std::isfinite(o.adsCap))
                return fail("--ads-cap takes seconds (0 or more)");
        } else if (a == "--ads-viewer") {
            if (!value(o.adsViewer) ||
                (o.adsViewer != "person" && o.adsViewer != "watch" && o.adsViewer != "skip"))
                return fail("--ads-viewer takes person, watch or skip");
        } else if (a == "--advert-list") {
            if (!value(o.advertList) || !rt::isWebUrl(o.advertList))
                return fail("--advert-list takes an http or https address");
        } else {
            return fail("unknown option \"" + a + "\"");
        }
    }
    if (o.headless && o.script.empty() && o.frames < 0)
        return fail("--headless needs --script FILE (or --frames N)");
    return {o, {}};
}
