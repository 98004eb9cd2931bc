#include "app/options.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

#include "app/scene_list.h"
#include "platform/base/number_text.h"
#include "platform/headless/automation.h"
#include "platform/services/web/web_request.h"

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

// The scenes --scene takes, from the scene list: "Title by default; Opening, HowTo, …".
std::string sceneNames() {
    std::string names = std::string(kFirstScene) + " by default;";
    bool first = true;
    for (const GameScene& scene : gameScenes()) {
        if (scene.name == kFirstScene) continue;
        names += first ? " " : ", ";
        first = false;
        names += scene.name == "1 … N" ? std::string("a level 1 to N") : std::string(scene.name);
    }
    return names;
}

// An option of the command line: its name, its argument (empty: none), what it does, and how
// its value is taken (nullptr for a switch; returns false for a bad value, failing with `bad`).
struct Option {
    std::string_view name;
    std::string_view alias;
    std::string_view argument;
    std::string_view help;  // lines of at most 50 characters
    bool (*take)(Options&, const std::string& value);
    void (*set)(Options&);
    std::string_view bad;  // the error for a missing or bad value
};

const Option kOptions[] = {
    {"--lang", "", "ja|en",
     "the language of the texts (default: from LANGUAGE,\nLC_ALL, LC_MESSAGES or LANG; otherwise "
     "English)",
     [](Options& o, const std::string& v) {
         o.language = v;
         return v == "ja" || v == "en";
     },
     nullptr, "--lang takes ja or en"},
    {"--data-dir", "", "DIR",
     "where progress is saved (default: the user's data\nfolder, $XDG_DATA_HOME/korokuji)",
     [](Options& o, const std::string& v) {
         o.dataDir = v;
         return !v.empty();
     },
     nullptr, "--data-dir needs a folder"},
    {"--scene", "", "NAME", "start in another scene (see below)",
     [](Options& o, const std::string& v) {
         o.scene = v;
         return !v.empty();
     },
     nullptr, "--scene needs a scene name"},
    {"--seed", "", "N", "the seed of the random source: the same seed plays\nthe same boards",
     [](Options& o, const std::string& v) { return o.seedGiven = parseNumber(v, o.seed); }, nullptr,
     "--seed takes a whole number"},
    {"--frames", "", "N", "run N frames, then quit",
     [](Options& o, const std::string& v) { return parseNumber(v, o.frames) && o.frames >= 0; },
     nullptr, "--frames takes a count of frames"},
    {"--headless", "", "",
     "run without a window on a simulated clock; without\n--data-dir on a store of its own, never "
     "the player's",
     nullptr, [](Options& o) { o.headless = true; }, ""},
    {"--script", "", "FILE|-",
     "play a QA script (a file, or - for standard input);\nin a window unless --headless (its "
     "commands below)",
     [](Options& o, const std::string& v) {
         o.script = v;
         return !v.empty();
     },
     nullptr, "--script needs a file or -"},
    {"--ads-fill", "", "RATE",
     "share of advert requests the simulated network\nfills, 0 to 1 (default 1)",
     [](Options& o, const std::string& v) {
         return parseNumber(v, o.adsFill) && o.adsFill >= 0 && o.adsFill <= 1;
     },
     nullptr, "--ads-fill takes a rate from 0 to 1"},
    {"--ads-latency", "", "SECONDS",
     "how long the simulated network takes to answer\n(default 0.5)",
     [](Options& o, const std::string& v) {
         return parseNumber(v, o.adsLatency) && o.adsLatency >= 0 && std::isfinite(o.adsLatency);
     },
     nullptr, "--ads-latency takes seconds (0 or more)"},
    {"--ads-viewer", "", "person|watch|skip",
     "who closes full-screen adverts: you (default in a\nwindow), a viewer who watches to the end "
     "(default\nheadless), or one who skips",
     [](Options& o, const std::string& v) {
         o.adsViewer = v;
         return v == "person" || v == "watch" || v == "skip";
     },
     nullptr, "--ads-viewer takes person, watch or skip"},
    {"--advert-list", "", "URL",
     "where the icon adverts' list is downloaded from\n(http or https; default: the build's "
     "setting)",
     [](Options& o, const std::string& v) {
         o.advertList = v;
         return rt::isWebUrl(v);
     },
     nullptr, "--advert-list takes an http or https address"},
    {"--version", "", "", "print the version and exit", nullptr,
     [](Options& o) { o.version = true; }, ""},
    {"--help", "-h", "", "print this help and exit", nullptr, [](Options& o) { o.help = true; },
     ""},
};

constexpr size_t kHelpColumn = 26;  // where the descriptions start

// "  -h, --help              print this help and exit": the option, then its lines of help.
void describe(std::string& out, const Option& option) {
    std::string head = "  ";
    if (!option.alias.empty()) head += std::string(option.alias) + ", ";
    head += option.name;
    if (!option.argument.empty()) head += " " + std::string(option.argument);
    out += head;
    if (head.size() + 1 > kHelpColumn) {
        out += "\n" + std::string(kHelpColumn, ' ');
    } else {
        out += std::string(kHelpColumn - head.size(), ' ');
    }
    for (const char c : option.help) {
        out += c;
        if (c == '\n') out += std::string(kHelpColumn, ' ');
    }
    out += "\n";
}

// The words of `text` in lines of at most `width` characters, each line after the first
// indented by `indent`.
std::string wrapped(std::string_view text, size_t indent, size_t width) {
    std::string out;
    size_t column = indent;
    while (!text.empty()) {
        const size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
        if (column > indent && column + 1 + word.size() > width) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (column > indent) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
    }
    return out;
}

constexpr size_t kHelpWidth = 78;

std::string makeUsage() {
    std::string out =
        "usage: korokuji [OPTION]...\n"
        "Korokoro Kujira Puzzle: turn and swap tiles until every whale is whole.\n"
        "\n";
    for (const Option& option : kOptions) describe(out, option);
    out += "\nScenes (--scene):\n  " + wrapped(sceneNames() + ".", 2, kHelpWidth) + "\n";
    out += "\nQA script commands (--script), one a line; '#' starts a comment:\n";
    for (const rt::ScriptCommand& command : rt::scriptCommands())
        out += "  " + command.usage() + "\n      " + wrapped(command.effect, 6, kHelpWidth) + "\n";
    return out;
}

}  // namespace

const char* usageText() {
    static const std::string text = makeUsage();
    return text.c_str();
}

const char* versionText() {
    return "korokuji " KOROKUJI_VERSION "\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    Options o;
    auto fail = [](std::string why) { return ParsedOptions{std::nullopt, std::move(why)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const Option* option = nullptr;
        for (const Option& candidate : kOptions)
            if (a == candidate.name || (!candidate.alias.empty() && a == candidate.alias))
                option = &candidate;
        if (!option) return fail("unknown option \"" + a + "\"");
        if (option->set) {
            option->set(o);
        } else if (i + 1 >= args.size() || !option->take(o, args[++i])) {
            return fail(std::string(option->bad));
        }
    }
    if (o.headless && o.script.empty() && o.frames < 0)
        return fail("--headless needs --script FILE (or --frames N)");
    return {o, {}};
}
