/*
 * Turns the command line into an Options value and writes the help text, both from the one table
 * kOptions, so what is parsed and what is documented come from the same entries. parseOptions
 * looks each argument up in the table and lets the matching entry write straight into the Options
 * being built; rules that join several options are checked once all arguments are read. usageText
 * runs the same table, the scene list and the script commands through describe and wrapped to lay
 * out the help.
 */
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

// The whole string must be the number: "12x" is refused although from_chars stops happily after
// 12. On such a refusal `out` may already hold the 12, so a caller must not use it after false.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        return rt::parseReal(s, out);
    } else {
        // from_chars takes no leading space or plus sign, and no minus for an unsigned type, so
        // "-1" is no seed. An empty string or an overflowing number sets ec.
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc{} && end == s.data() + s.size();
    }
}

// The scenes --scene takes, from the scene list: "Puzzle, Demo, …, or a level 1 to N".
std::string sceneNames() {
    // The numbered entry's name is a phrase, "1 to N", not a name to type, so it is left out of
    // the list and worded separately at the end.
    std::string names;
    for (const GameScene& scene : gameScenes())
        if (!scene.numbered) names += std::string(scene.name) + ", ";
    return names + "or a level 1 to N";
}

// An option of the command line: its name, its argument (empty: none), what it does, and how
// its value is taken (nullptr for a switch; returns false for a bad value, failing with `bad`).
struct Option {
    std::string_view name;
    std::string_view alias;
    std::string_view argument;
    std::string_view help;  // "{scenes}" stands for the scene list's names
    // An entry has exactly one of take and set. parseOptions tests only set, and calls take
    // unchecked when set is null.
    bool (*take)(Options&, const std::string& value);
    void (*set)(Options&);
    // Empty for switches, which cannot fail.
    std::string_view bad;  // the error for a missing or bad value
};

// The order here is the order in --help. The argument text is only printed; whether a value is
// read depends on take and set.
const Option kOptions[] = {
    {"--lang", "", "ja|en",
     "the language of the texts (default: from LANGUAGE, LC_ALL, LC_MESSAGES or LANG; otherwise "
     "English)",
     [](Options& o, const std::string& v) {
         // Stored before it is checked: a false return makes parseOptions drop the whole Options,
         // so a refused value never reaches the game.
         o.language = v;
         return v == "ja" || v == "en";
     },
     nullptr, "--lang takes ja or en"},
    {"--data-dir", "", "DIR",
     "where progress is saved (default: the user's data folder, $XDG_DATA_HOME/korokuji)",
     [](Options& o, const std::string& v) {
         o.dataDir = v;
         return !v.empty();
     },
     nullptr, "--data-dir needs a folder"},
    {"--scene", "", "NAME", "start in this scene instead: {scenes} (see below)",
     [](Options& o, const std::string& v) {
         // Only an empty name is refused here; main asks isGameScene about the rest.
         o.scene = v;
         return !v.empty();
     },
     nullptr, "--scene needs a scene name"},
    {"--seed", "", "N", "the seed of the random source: the same seed plays the same boards",
     [](Options& o, const std::string& v) { return o.seedGiven = parseNumber(v, o.seed); }, nullptr,
     "--seed takes a whole number"},
    {"--frames", "", "N", "run N frames, then quit",
     [](Options& o, const std::string& v) { return parseNumber(v, o.frames) && o.frames >= 0; },
     nullptr, "--frames takes a count of frames"},
    {"--headless", "", "",
     "run without a window on a simulated clock; without --data-dir on a store of its own, never "
     "the player's",
     nullptr, [](Options& o) { o.headless = true; }, ""},
    {"--script", "", "FILE|-",
     "play a QA script (a file, or - for standard input); in a window unless --headless (its "
     "commands below)",
     [](Options& o, const std::string& v) {
         o.script = v;
         return !v.empty();
     },
     nullptr, "--script needs a file or -"},
    {"--then-live", "", "",
     "in a window, once the script has played: go on in real time, untouched, until closed",
     nullptr, [](Options& o) { o.thenLive = true; }, ""},
    {"--ads-fill", "", "RATE",
     "share of advert requests the simulated network fills, 0 to 1 (default 1)",
     [](Options& o, const std::string& v) {
         return parseNumber(v, o.adsFill) && o.adsFill >= 0 && o.adsFill <= 1;
     },
     nullptr, "--ads-fill takes a rate from 0 to 1"},
    {"--ads-latency", "", "SECONDS", "how long the simulated network takes to answer (default 0.5)",
     [](Options& o, const std::string& v) {
         // Infinity would pass the >= 0 test, hence isfinite. The fill rate needs no such check,
         // as its upper bound of 1 already excludes it.
         return parseNumber(v, o.adsLatency) && o.adsLatency >= 0 && std::isfinite(o.adsLatency);
     },
     nullptr, "--ads-latency takes seconds (0 or more)"},
    {"--ads-cap", "", "SECONDS",
     "the simulated network's frequency cap: at most one full-screen advert (interstitial) in "
     "that many seconds, the two interstitials sharing one cap; 0 turns it off (default 90)",
     [](Options& o, const std::string& v) {
         return parseNumber(v, o.adsCap) && o.adsCap >= 0 && std::isfinite(o.adsCap);
     },
     nullptr, "--ads-cap takes seconds (0 or more)"},
    {"--ads-viewer", "", "person|watch|skip",
     "who closes full-screen adverts: you (default in a window), a viewer who watches to the end "
     "(default headless), or one who skips",
     [](Options& o, const std::string& v) {
         o.adsViewer = v;
         return v == "person" || v == "watch" || v == "skip";
     },
     nullptr, "--ads-viewer takes person, watch or skip"},
    {"--advert-list", "", "URL",
     "where the icon adverts' list is downloaded from (http or https; default: the build's "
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
// Counts the indent too, so a description has 78 - 26 = 52 characters a line.
constexpr size_t kHelpWidth = 78;

// The words of `text` in lines of at most `width` characters, each line after the first
// indented by `indent`.
std::string wrapped(std::string_view text, size_t indent, size_t width) {
    std::string out;
    // The caller has already written up to the indent on the first line, so counting starts there.
    // Later, column == indent means the line has no word yet.
    size_t column = indent;
    while (!text.empty()) {
        const size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        // The last word needs its own case: npos + 1 wraps to 0, substr(0) would return the same
        // text again and the loop would not end.
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
        // The 1 is the space before the word. With width 78 and column 70, a word of 7 letters
        // still fits (78) and one of 8 moves down (79). A word too long for any line is written
        // whole, since an empty line is never broken.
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

// "  --lang ja|en            the language …": a name in the first column, then its wrapped
// description (on the next line when the name reaches into the description's column).
void describe(std::string& out, const std::string& head, std::string_view about) {
    out += head;
    // The 1 keeps at least one space between the name and its description. "  --ads-latency
    // SECONDS" has 23 characters and gets 3 spaces; "  --ads-viewer person|watch|skip" has 32, so
    // its description starts on the next line.
    if (head.size() + 1 > kHelpColumn)
        out += "\n" + std::string(kHelpColumn, ' ');
    else
        out += std::string(kHelpColumn - head.size(), ' ');
    out += wrapped(about, kHelpColumn, kHelpWidth) + "\n";
}

std::string makeUsage() {
    std::string out =
        "usage: korokuji [OPTION]...\n"
        "Korokoro Kujira Puzzle: turn and swap tiles until every whale is whole.\n"
        "The game opens with a short splash, shows the opening story on the first start,\n"
        "then the title, where a mode is chosen and its stage select leads to the\n"
        "stages.\n"
        "\n";
    for (const Option& option : kOptions) {
        std::string head = "  ";
        if (!option.alias.empty()) head += std::string(option.alias) + ", ";
        head += option.name;
        if (!option.argument.empty()) head += " " + std::string(option.argument);
        std::string help(option.help);
        // The 8 is the length of "{scenes}"; only its first occurrence in a help text is replaced.
        if (const size_t at = help.find("{scenes}"); at != std::string::npos)
            help.replace(at, 8, sceneNames());
        describe(out, head, help);
    }
    out += "\nScenes:\n";
    for (const GameScene& scene : gameScenes())
        describe(out, "  " + std::string(scene.name), scene.about);
    out += "\nQA script commands (--script), one a line; '#' starts a comment:\n";
    // wrapped indents only the lines after the first, so the first line's six spaces are written
    // here.
    for (const rt::ScriptCommand& command : rt::scriptCommands())
        out += "  " + command.usage() + "\n      " + wrapped(command.effect, 6, kHelpWidth) + "\n";
    return out;
}

}  // namespace

const char* usageText() {
    // Built on the first call and kept until the program exits, so the returned pointer stays
    // valid for callers.
    static const std::string text = makeUsage();
    return text.c_str();
}

const char* versionText() {
    // The macro has to be a string literal, as it is joined to its neighbours at compile time.
    return "korokuji " KOROKUJI_VERSION "\n";
}

// Stops at the first bad argument and returns its error with no options. An option given twice is
// applied twice, so the last value stands.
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
        // A switch uses up one argument, an option with a value two. The order of the tests below
        // matters: the bounds check guards args[i + 1], and ++i steps onto the value only once it
        // is known to be there.
        if (option->set) {
            option->set(o);
        } else if (i + 1 >= args.size() || args[i + 1].starts_with("--") ||
                   !option->take(o, args[++i])) {
            // A value never starts with "--": that is the next option, and the value is missing.
            return fail(std::string(option->bad));
        }
    }
    // Checked after the loop so that the options may come in any order.
    if (o.thenLive && (o.headless || o.script.empty()))
        return fail("--then-live goes with --script, in a window");
    // A negative count is the default, meaning --frames was not given; runHeadless would then tick
    // no frame at all. --frames 0 is accepted.
    if (o.headless && o.script.empty() && o.frames < 0)
        return fail("--headless needs --script FILE (or --frames N)");
    return {o, {}};
}
