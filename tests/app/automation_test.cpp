/*
 * Feeds short command scripts to rt::ScriptRunner over a headless runtime and checks the exit
 * code, the message and the dumped text. Many tests go through Session, which passes a string off
 * as the file qa.txt; a line that fails ends the run with exit code 2 and a message that starts
 * with that name and the line number. The runtime, the store and the output stay in place between
 * two runs of one Session, so the second script carries on from the first. Other tests hold the
 * command table against the usage replies and the help text, or swap in a store, a clock or a
 * rating recorder of their own. The last test parses command-line options and needs no runtime.
 */
#include "platform/headless/automation.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "app/demo_scene.h"
#include "app/options.h"
#include "app/script.h"
#include "platform/base/clock.h"
#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/headless/headless_backend.h"
#include "platform/services/rating/rating_recorder.h"

namespace {

// The order of the members matters: runtime is built from backend and store, and runner from
// runtime, backend and out. They are destroyed in the reverse order, so nothing outlives what it
// refers to.
struct Session {
    std::unique_ptr<rt::Settings> store = rt::makeMemorySettings();
    rt::HeadlessBackend backend;
    rt::Runtime runtime{backend, *store, 3};
    std::ostringstream out;
    rt::ScriptRunner runner{runtime, backend, out};
    Session() { registerDemoScene(runtime); }
    // Each call reads a new stream, so line numbers in messages start again at 1, while the output
    // is appended to what out already holds.
    rt::ScriptRunner::Result run(const std::string& script) {
        std::istringstream in(script);
        return runner.run(in, "qa.txt");
    }
};

TEST(Automation, DrivesTheDemoSceneAndDumpsItsState) {
    Session s;
    // The script also tests the reading of lines: a comment alone on a line, a comment after a
    // command, and a string value that contains a space.
    const auto result = s.run(
        "# a comment line\n"
        "scene Demo\n"
        "set-int GAMEMODE 1\n"
        "set-string NOTE two words\n"
        "tap 0 0      # turns the box\n"
        "wait 0.5\n"
        "click Canvas/DemoButton\n"
        "click DemoButton\n"
        "dump\n");
    ASSERT_EQ(result.exitCode, 0) << result.message;
    const std::string json = s.out.str();
    EXPECT_NE(json.find("\"scene\":\"Demo\""), std::string::npos);
    EXPECT_NE(json.find("\"path\":\"Canvas/DemoLabel\""), std::string::npos);
    // One click names the full path and the other the bare name; the text 2 shows that both
    // reached the button.
    EXPECT_NE(json.find("\"text\":\"2\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"GAMEMODE\":1"), std::string::npos);
    EXPECT_NE(json.find("\"NOTE\":\"two words\""), std::string::npos);
    EXPECT_NE(json.find("\"sounds\":[\"Sound/tap\"]"), std::string::npos) << json;
    // The box took a quarter turn clockwise: 270 degrees about z.
    EXPECT_NE(json.find("\"name\":\"Box\",\"tag\":\"Untagged\",\"layer\":8,\"active\":true,"
                        "\"pos\":[0,0,0],\"rot\":[0,0,270]"),
              std::string::npos)
        << json;
    // Emptying the stream leaves only the second dump to search. No command runs between the two
    // dumps, so the sound listed by the first must be gone from the second.
    s.out.str("");
    ASSERT_EQ(s.run("dump\n").exitCode, 0);
    EXPECT_NE(s.out.str().find("\"sounds\":[]"), std::string::npos) << "sounds since the last dump";
}

TEST(Automation, ABadLineStopsTheRunNamingTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"scene Demo\njump 1 2\n", "qa.txt:2: unknown command \"jump\""},
        {"scene Nowhere\n", "qa.txt:1: no scene named \"Nowhere\""},
        {"scene Demo\nwait soon\n", "qa.txt:2: SECONDS must be a number, not \"soon\""},
        {"scene Demo\n\n# fine\ntap 1\n", "qa.txt:4: usage: press|move|release|tap X Y"},
        {"scene Demo\nclick Canvas/Missing\n", "qa.txt:2: no object at \"Canvas/Missing\""},
        {"scene Demo\nclick Box\n", "qa.txt:2: \"Box\" is not a UI object"},
        {"key home\n",
         "qa.txt:1: the keys are back, backspace, up, down, left, right, space, enter "
         "and tab, the last seven also with shift+"},
        {"scene Demo\ntype 12\n", "qa.txt:2: no text field has the focus (click one first)"},
        {"scene Demo\nkey backspace\n", "qa.txt:2: no text field has the focus"},
        {"set-int K 99999999999\n", "qa.txt:1: N must fit in 32 bits"},
        // Bounded time: neither "no frame at all" nor "for ever".
        {"wait 1e300\n", "qa.txt:1: SECONDS must be at most 86400 (a day)"},
        {"wait 1e17\n", "qa.txt:1: SECONDS must be at most 86400 (a day)"},
        {"frames 10000001\n", "qa.txt:1: N must be at most 10000000"},
        // Finite doubles that no float holds.
        {"set-float volume 1e300\n", "qa.txt:1: X must fit in a float, not \"1e300\""},
        {"set-float volume -1e39\n", "qa.txt:1: X must fit in a float, not \"-1e39\""},
        // Echoed input is a short excerpt with control bytes, quotes and non-ASCII escaped.
        {"jump\x1b[2J\n", "qa.txt:1: unknown command \"jump\\x1B[2J\""},
        {"scene \"\xe3\x81\x82\"\n", "qa.txt:1: no scene named \"\\\"\\xE3\\x81\\x82\\\"\""},
    };
    // A new Session for each case keeps a scene loaded by one script from helping the next.
    for (const Case& c : cases) {
        Session s;
        const auto r = s.run(c.script);
        EXPECT_EQ(r.exitCode, 2) << c.script;
        EXPECT_EQ(r.message, c.message) << c.script;
    }
}

// Every command of the table answers too few or too many words with its own usage line.
TEST(Automation, EveryCommandRefusesTheWrongNumberOfWordsWithItsUsage) {
    for (const rt::ScriptCommand& command : rt::scriptCommands()) {
        // Where names holds several spellings divided by a bar, the first is used: "a|b" gives
        // "a". Without a bar, find returns npos and substr takes the whole text.
        const std::string name(command.names.substr(0, command.names.find('|')));
        std::vector<std::string> lines;
        // One word too few: the loop starts at 1, so a minimum of 2 gives the name and a single
        // "1". A command with a minimum of 0 cannot get too few.
        if (command.minArguments > 0) {
            std::string line = name;
            for (size_t i = 1; i < command.minArguments; ++i) line += " 1";
            lines.push_back(line);
        }
        // SIZE_MAX stands for no upper limit and must be skipped, as the loop below would never
        // end with it. Otherwise the line gets one word too many: a maximum of 2 gives three.
        if (command.maxArguments != SIZE_MAX) {
            std::string line = name;
            for (size_t i = 0; i <= command.maxArguments; ++i) line += " 1";
            lines.push_back(line);
        }
        // A command that accepts any count would pass without being tested, so it fails here
        // instead.
        ASSERT_FALSE(lines.empty()) << name << " takes any number of words";
        for (const std::string& line : lines) {
            Session s;
            const auto r = s.run(line + "\n");
            EXPECT_EQ(r.exitCode, 2) << line;
            // No scene is loaded in this session, so the count of words has to be checked before
            // anything the command itself needs.
            EXPECT_EQ(r.message, "qa.txt:1: usage: " + command.usage()) << line;
        }
    }
}

// --help lists every command of the language with its usage line.
TEST(Automation, HelpListsEveryCommand) {
    const std::string help = usageText();
    // The line breaks around the usage make it match a whole line of the help, so a usage that is
    // only the beginning of a longer one does not count.
    for (const rt::ScriptCommand& command : rt::scriptCommands())
        EXPECT_NE(help.find("\n  " + command.usage() + "\n"), std::string::npos) << command.usage();
}

TEST(Automation, ErrorsQuoteAShortExcerptOfHugeOrBinaryInput) {
    Session s;
    // 60,000 bytes stay below the line limit of 65,536, so this token gets as far as the lookup of
    // the command and tests the excerpt, not the refusal of a long line.
    const std::string token = std::string(60'000, 'x');
    auto r = s.run(token + "\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_LT(r.message.size(), 120u) << r.message.substr(0, 200);
    EXPECT_NE(r.message.find("60000 bytes"), std::string::npos) << r.message;
    // A line past the longest a script may hold is refused whole, naming the limit.
    r = s.run(std::string(10'000'000, 'x') + "\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.message,
              "qa.txt:1: the line is longer than 65536 bytes, the longest a script "
              "line may be");

    // The NUL is added as a char because a string literal converted to std::string would end at
    // it, and the "2" would be lost.
    r = s.run(std::string("wait 1") + '\0' + "2\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.message, "qa.txt:1: SECONDS must be a number, not \"1\\x002\"")
        << "a NUL is shown, not an end of the message";
}

// A store whose file takes no write: it keeps them in memory, as the file store does under
// another program's lock.
class RefusingStore final : public rt::Settings {
  public:
    int32_t getInt(std::string_view k, int32_t d) const override { return memory->getInt(k, d); }
    float getFloat(std::string_view k, float d) const override { return memory->getFloat(k, d); }
    std::string getString(std::string_view k, std::string_view d) const override {
        return memory->getString(k, d);
    }
    bool hasKey(std::string_view k) const override { return memory->hasKey(k); }
    // The value goes into memory and the answer is turned round, so a write that memory accepts
    // can be read back and is still reported as refused. The two setters below do the same.
    bool setInt(std::string_view k, int32_t v) override { return !memory->setInt(k, v); }
    bool setFloat(std::string_view k, float v) override { return !memory->setFloat(k, v); }
    bool setString(std::string_view k, std::string_view v) override {
        return !memory->setString(k, v);
    }
    void deleteAll() override { memory->deleteAll(); }
    void save() override {}
    // deleteAll returns nothing, so it cannot report a refusal itself; the constant true here
    // tells a caller that the change has not reached the file.
    bool hasUnsavedWrites() const override { return true; }
    std::vector<Entry> entries() const override { return memory->entries(); }

  private:
    std::unique_ptr<rt::Settings> memory = rt::makeMemorySettings();
};

TEST(Automation, AWriteTheStoreRefusesFailsTheRun) {
    for (const char* line : {"set-int STAGENO 3", "set-float volume 0.5",
                             "set-string LASTDATETIME 5248820354427387904", "delete-all"}) {
        RefusingStore store;
        rt::HeadlessBackend backend;
        rt::Runtime runtime(backend, store, 1);
        std::ostringstream out;
        rt::ScriptRunner runner(runtime, backend, out);
        std::istringstream in(std::string(line) + "\nwait 1\n");
        const auto r = runner.run(in, "qa.txt");
        EXPECT_EQ(r.exitCode, 2) << line;
        EXPECT_EQ(r.message, "qa.txt:1: the store refused the write: progress could not be saved")
            << line;
    }
}

TEST(Automation, AScriptThatCannotBeReadIsAFailure) {
    Session s;
    std::string folder = ::testing::TempDir() + "korokuji-script-XXXXXX";
    // mkdtemp replaces the X characters in place, so folder holds the real name from here on.
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    // On Linux a folder can be opened like a file and fails only when it is read, which makes this
    // a different case from the missing file below.
    EXPECT_EQ(runScript(s.runtime, s.backend, folder), 2) << "a folder, not a script";
    EXPECT_EQ(runScript(s.runtime, s.backend, folder + "/missing.txt"), 2);
    std::filesystem::remove_all(folder);
}

TEST(Automation, AdvanceClockMovesTheRealClockOnlyAndGivesItBack) {
    auto store = rt::makeMemorySettings();
    rt::HeadlessBackend backend;
    rt::Runtime runtime{backend, *store, 3};
    rt::FixedClock clock(1'000'000'000'000'000);
    // Set before the runner exists, because this is the clock the runner has to put back.
    runtime.setClock(clock);
    std::ostringstream out;
    {
        // The inner block destroys the runner before the last check, which looks at what its end
        // leaves behind.
        rt::ScriptRunner runner{runtime, backend, out};
        std::istringstream in("advance-clock 300\nadvance-clock -0.5\nframes 2\n");
        ASSERT_EQ(runner.run(in, "qa.txt").exitCode, 0);
        // 300 - 0.5 = 299.5 seconds, or 299,500,000 microseconds. The sum is exact, so the two
        // frames add nothing to the real clock.
        EXPECT_EQ(runtime.clock().utcMicros(), 1'000'000'000'000'000 + 299'500'000);
        EXPECT_NEAR(runtime.time().time, 2.0 / 60, 1e-9) << "frame time does not move";
        std::istringstream bad("advance-clock 1e12\n");
        EXPECT_EQ(runner.run(bad, "qa.txt").message,
                  "qa.txt:1: SECONDS must lie within 1e11 of 0 (3,000 years)");
    }
    // Addresses are compared, so another clock showing the same time would not pass.
    EXPECT_EQ(&runtime.clock(), &clock) << "the runner hands the clock back when it ends";
}

TEST(Automation, RatingAnswersTheOpenRequestOfAHeadlessRun) {
    Session s;
    rt::RatingRecorder& rec = rt::installRatingRecorder(s.runtime);
    EXPECT_EQ(s.run("rating rate\n").message, "qa.txt:1: no rating request is open");
    // The callback holds a reference to this vector, which therefore has to exist before the
    // request is made.
    std::vector<rt::RatingAnswer> got;
    ASSERT_TRUE(rec.requestRating({"T", "M", "L", "H", "P", "R", "S", "C", "F"},
                                  [&got](rt::RatingAnswer a) { got.push_back(a); }));
    ASSERT_EQ(s.run("dump\n").exitCode, 0);
    EXPECT_NE(s.out.str().find("\"path\":\"RatingService/RatingRequest/title\""),
              std::string::npos);
    // A wrong word leaves the request open, as the cancel that follows still finds it.
    EXPECT_EQ(s.run("rating maybe\n").message,
              "qa.txt:1: the answers are refuse, postpone, feedback, rate and cancel");
    ASSERT_EQ(s.run("rating cancel\nframes 1\n").exitCode, 0);
    // Comparing the whole vector also shows that the callback ran exactly once.
    EXPECT_EQ(got, std::vector{rt::RatingAnswer::Postpone}) << "cancel answers as postpone";
}

TEST(Options, ParseAndRejectClearly) {
    auto ok = parseOptions({"--headless", "--script", "-", "--lang", "ja", "--seed", "42",
                            "--ads-fill", "0.5", "--ads-viewer", "skip", "--data-dir", "/tmp/x"});
    ASSERT_TRUE(ok.options) << ok.error;
    EXPECT_TRUE(ok.options->headless);
    EXPECT_EQ(ok.options->seed, 42u);
    EXPECT_EQ(ok.options->adsViewer, "skip");
    EXPECT_DOUBLE_EQ(ok.options->adsFill, 0.5);

    // Each list has one reason to be refused, such as an unknown language, a fill rate above 1, a
    // negative count or a missing value. The first shows that --headless is not enough by itself,
    // though it passes above together with a script.
    const std::vector<std::vector<std::string>> bad = {
        {"--headless"},
        {"--lang", "fr"},
        {"--seed", "x"},
        {"--ads-fill", "1.5"},
        {"--ads-viewer", "robot"},
        {"--frames", "-3"},
        {"--ads-latency", "-1"},
        {"--wat"},
        {"--data-dir"},
    };
    for (const auto& args : bad) EXPECT_FALSE(parseOptions(args).options) << args[0];
}

}  // namespace
