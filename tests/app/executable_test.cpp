// The game executable as a player or a QA script starts it: help, version, and headless runs
// that leave the player's saved progress alone.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Finished {
    int status = -1;
    std::string out;
};

// Runs the game with `args` (and an environment of `env` assignments) and reads its stdout.
Finished game(const std::string& args, const std::string& env = {}) {
    const std::string command = "env " + env + " '" KOROKUJI_EXE "' " + args + " 2>/dev/null";
    Finished r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) r.out.append(buffer, n);
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Runs a shell command line that starts the game (as "$GAME"), with its standard error mixed
// into what is read.
Finished shell(const std::string& line) {
    const std::string command = "GAME='" KOROKUJI_EXE "'; " + line + " 2>&1";
    Finished r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) r.out.append(buffer, n);
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string pattern = ::testing::TempDir() + "korokuji-exe-XXXXXX";
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

TEST(Executable, HelpSaysWhatEveryOptionDoesAndVersionPrintsTheVersion) {
    const Finished help = game("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option :
         {"--lang", "--data-dir", "--scene", "--seed", "--frames", "--headless", "--script",
          "--ads-fill", "--ads-latency", "--ads-viewer", "--advert-list", "--version", "--help"}) {
        const size_t at = help.out.find(std::string(" ") + option);
        ASSERT_NE(at, std::string::npos) << option;
        const std::string line = help.out.substr(at, help.out.find('\n', at) - at);
        // The option, its argument, then words saying what it does (on this line or the next).
        const std::string rest = help.out.substr(at + line.size(), 60);
        EXPECT_TRUE(line.find("   ") != std::string::npos || rest.find("      ") == 1)
            << "no description for " << option << ": " << line;
    }
    // What the game does, and every scene --scene takes.
    EXPECT_NE(help.out.find("opening story on the first start"), std::string::npos);
    const size_t scenes = help.out.find("\nScenes:\n");
    ASSERT_NE(scenes, std::string::npos);
    for (const char* scene :
         {"Title", "Opening", "HowTo", "Select", "Puzzle", "Menu", "Generator", "Demo"}) {
        EXPECT_NE(help.out.find(std::string("\n  ") + scene + " ", scenes), std::string::npos)
            << scene;
    }
    const Finished version = game("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "korokuji " KOROKUJI_VERSION "\n");
}

TEST(Executable, AHeadlessScriptWithoutADataFolderLeavesThePlayersProgressAlone) {
    TempFolder home;
    ASSERT_FALSE(home.path.empty());
    const fs::path script = home.path / "qa.txt";
    std::ofstream(script) << "set-int GAMEMODE 1\nframes 2\ndump\n";
    const std::string env = "HOME='" + home.path.string() + "' XDG_DATA_HOME='" +
                            (home.path / "data").string() + "' TMPDIR='" + home.path.string() + "'";

    // The player's own progress, as a window run would find it.
    const fs::path player = home.path / "data/korokuji/settings.db";
    const Finished first = game("--headless --seed 1 --script '" + script.string() + "'", env);
    EXPECT_EQ(first.status, 0);
    EXPECT_NE(first.out.find("\"GAMEMODE\":1"), std::string::npos) << first.out.substr(0, 300);
    EXPECT_FALSE(fs::exists(player)) << "the run wrote into the player's data folder";
    EXPECT_FALSE(fs::exists(home.path / ".local/share/korokuji"));
    // Nothing of the run's own store is left behind either.
    size_t left = 0;
    for (const auto& e : fs::directory_iterator(home.path))
        left += e.path().filename().string().starts_with("korokuji-");
    EXPECT_EQ(left, 0u) << "the run's temporary folder was not removed";

    // With --data-dir the store is that folder's, and it keeps what the script wrote.
    const fs::path dir = home.path / "qa-data";
    EXPECT_EQ(
        game("--headless --data-dir '" + dir.string() + "' --script '" + script.string() + "'", env)
            .status,
        0);
    EXPECT_TRUE(fs::exists(dir / "settings.db"));
    std::ofstream(script) << "dump\n";
    const Finished again = game(
        "--headless --data-dir '" + dir.string() + "' --script '" + script.string() + "'", env);
    EXPECT_NE(again.out.find("\"GAMEMODE\":1"), std::string::npos);
}

// Bad starts are refused before anything runs or is written: an option whose value is missing
// (the next option stands there), or a scene the game does not have.
TEST(Executable, RefusesAMissingValueOrAnUnknownSceneBeforeWritingAnything) {
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string in = "cd '" + folder.path.string() + "' && ";
    const Finished swallowed = shell(in + "\"$GAME\" --data-dir --headless --frames 3");
    EXPECT_EQ(swallowed.status, 2);
    EXPECT_NE(swallowed.out.find("--data-dir needs a folder"), std::string::npos) << swallowed.out;
    EXPECT_NE(swallowed.out.find("usage: korokuji"), std::string::npos) << swallowed.out;
    EXPECT_FALSE(fs::exists(folder.path / "--headless"));
    EXPECT_EQ(shell(in + "\"$GAME\" --headless --lang --frames 3").status, 2);

    for (const char* scene : {"Nope", "99999", "-1", "0"}) {
        const Finished r =
            shell(in + "\"$GAME\" --headless --data-dir data --frames 3 --scene " + scene);
        EXPECT_EQ(r.status, 2) << scene;
        EXPECT_NE(r.out.find(std::string("no scene named \"") + scene + "\""), std::string::npos)
            << r.out;
        EXPECT_FALSE(fs::exists(folder.path / "data")) << scene << ": the store was opened";
    }
    EXPECT_EQ(shell(in + "\"$GAME\" --headless --data-dir data --frames 3 --scene 1").status, 0);
}

// A script is read with bounds: a line without end, or a script without end, stops the run.
TEST(Executable, AScriptWithoutLineEndsOrWithoutEndStopsAtItsLimit) {
    for (const auto& [feed, limit] : {std::pair{"\"$GAME\" --headless --script /dev/zero",
                                                "the line is longer than 65536 bytes"},
                                      {"head -c 100000 /dev/zero | \"$GAME\" --headless --script -",
                                       "<stdin>:1: the line is longer than 65536 bytes"},
                                      {"yes '# a comment' | \"$GAME\" --headless --script -",
                                       "the script is longer than 16 MiB"}}) {
        const Finished r = shell(feed);
        EXPECT_EQ(r.status, 2) << feed;
        EXPECT_NE(r.out.find(limit), std::string::npos) << feed << ": " << r.out.substr(0, 300);
    }
}

// Past a file-size limit a write is refused like any other the file cannot take: the game
// says so and goes on (a script then stops on the refused write), never dies of the signal.
TEST(Executable, AFileSizeLimitRefusesTheWriteInsteadOfKillingTheGame) {
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const fs::path script = folder.path / "qa.txt";
    std::ofstream(script) << "set-int GAMEMODE 1\nset-string LONG " << std::string(40000, 'x')
                          << "\nframes 1\n";
    const std::string data = (folder.path / "data").string();
    // Files of at most 40 KiB (ulimit -f 40 in bash): the index and the first write fit.
    const Finished r = shell("prlimit --fsize=40960 \"$GAME\" --headless --data-dir '" + data +
                             "' --script '" + script.string() + "'");
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("could not be saved"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("qa.txt:2:"), std::string::npos) << r.out;
}

// Without a display a window run says so and ends, rather than playing on a driver that draws
// nowhere (and using up the opening story there). Tests ask for such a driver by name.
TEST(Executable, AWindowRunWithoutADisplaySaysSoAndEnds) {
    TempFolder home;
    ASSERT_FALSE(home.path.empty());
    const Finished r =
        shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME='" + home.path.string() +
              "' XDG_DATA_HOME='" + (home.path / "data").string() + "' \"$GAME\" --frames 3");
    EXPECT_NE(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
}

}  // namespace
