// The desktop reminder service against stand-ins: a stand-in systemd-run and systemctl on PATH
// record the commands (and can run the timer's command at once), and a stand-in notification
// server on a private session bus takes the notifications.
#include "platform/services/notifications/desktop_notifications.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program. PrivateBus hands it to posix_spawnp, so the child
// sees the variables set with setenv.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Call = std::vector<std::string>;

// A file that does not exist gives an empty list, since the first getline fails at once. The tests
// lean on this: no log file reads the same as no commands recorded.
std::vector<std::string> lines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Empty parts between two separators are kept, so positions stay fixed, but a separator at the
// very end adds no empty part, and an empty string gives no parts at all.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, sep);) out.push_back(part);
    return out;
}

bool contains(const Call& c, const std::string& arg) {
    return std::find(c.begin(), c.end(), arg) != c.end();
}

// A temporary folder, the stand-ins first on PATH and their log; the environment is put back
// afterwards.
class DesktopNotificationsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/korokuji-notify-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so pattern has to be a writable array and
        // not a pointer to a literal.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (std::string(STAND_INS) + ":" + oldPath).c_str(), 1);
        setenv("STANDIN_LOG", (dir / "calls").c_str(), 1);
        // Both switches are cleared so that a value from the surrounding shell cannot change a
        // test; the tests that need one set it themselves.
        unsetenv("STANDIN_RUN_NOW");
        unsetenv("STANDIN_MANAGER_STATUS");
    }
    // Putting PATH back also drops the bin folder that hangingGdbus puts in front, which would be
    // gone after remove_all.
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        unsetenv("STANDIN_LOG");
        unsetenv("STANDIN_RUN_NOW");
        unsetenv("STANDIN_MANAGER_STATUS");
        fs::remove_all(dir);
    }
    // The data folder is named but not created here. The log callback holds this fixture, so a
    // service must not log after the test object has gone; the tests read logged only after
    // flush(), after the service is destroyed or after finishReminderCommands().
    rt::DesktopNotificationsConfig config() {
        rt::DesktopNotificationsConfig c;
        c.idsFile = dir / "data" / "reminders.ids";
        c.log = [this](const std::string& line) { logged.push_back(line); };
        return c;
    }
    // One line is one command, with its words parted by the unit separator 0x1f, so an argument
    // with spaces in it stays one word.
    std::vector<Call> calls() {
        std::vector<Call> out;
        for (const std::string& line : lines(dir / "calls")) out.push_back(split(line, '\x1f'));
        return out;
    }
    // The fields are filled by position. The first comes out as the summary, and the second is put
    // before the body with a line break between them.
    static rt::NotificationContent content(std::string body) {
        return {"ころころくじらパズル",
                "ころころくじらからのお知らせ",
                std::move(body),
                "notification.category.quillmoor",
                "ic_stat_notification_icon_mono2",
                "notification_icon_color"};
    }

    fs::path dir;
    std::string oldPath;
    std::vector<std::string> logged;
};

TEST_F(DesktopNotificationsTest, EachReminderIsAUserTimerAndCancellingStopsOnlyTheGamesTimers) {
    {
        rt::DesktopNotifications service(config());
        service.initialize();
        // Seven days are 7 * 86400 = 604800 seconds, the number looked for in --on-active below.
        // The quotes and the backslash in the body try the quoting of the command's text
        // arguments.
        const std::string unit = service.schedule(7 * 86400.0, content("It's 'quoted' \\ here"));
        // rfind from position 0 can match only at the start, so this is a prefix test. The
        // wildcard in the stop command below relies on the same prefix.
        EXPECT_EQ(unit.rfind("korokuji-reminder-", 0), 0u);
        service.cancelAllPending();
        service.flush();
    }
    const std::vector<Call> c = calls();
    // One check of the service manager, one timer and one stop, in the order they were asked for;
    // cancelling does not overtake the schedule queued before it.
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0], (Call{"systemctl", "--user", "show-environment"}));

    const Call& timer = c[1];
    EXPECT_EQ(timer[0], "systemd-run");
    EXPECT_TRUE(contains(timer, "--user"));
    EXPECT_TRUE(contains(timer, "--on-active=604800s"));
    EXPECT_TRUE(contains(
        timer, "--property=StandardOutput=append:" + (dir / "data" / "reminders.ids").string()));
    // What follows "--" is the command the timer runs, not an option of systemd-run.
    const auto dashes = std::find(timer.begin(), timer.end(), "--");
    ASSERT_NE(dashes, timer.end());
    const Call command(dashes + 1, timer.end());
    // The method name is word 8, and Notify's eight arguments follow as words 9 to 16: app,
    // replaced id, icon, summary, body, actions, hints, timeout. That makes 17 words, and the
    // indexes below depend on it.
    ASSERT_EQ(command.size(), 17u);
    EXPECT_EQ(fs::path(command[0]).filename(), "gdbus");
    // The timer's command is started later by the service manager, so it should not depend on the
    // PATH of this process.
    EXPECT_TRUE(fs::path(command[0]).is_absolute());
    EXPECT_EQ(command[8], "org.freedesktop.Notifications.Notify");
    EXPECT_EQ(command[12], "'ころころくじらパズル'");  // summary
    // gdbus parses its arguments as GVariant text, so a quote, a backslash and a line break must
    // each arrive escaped. The C++ literal doubles the backslashes again: \\n here is the two
    // characters \n in the argument.
    EXPECT_EQ(command[13], "'ころころくじらからのお知らせ\\nIt\\'s \\'quoted\\' \\\\ here'");
    // The @a{sv} prefix states the type, so the parser does not have to infer it from the entries.
    EXPECT_EQ(command[15],
              "@a{sv} {'category': <'notification.category.quillmoor'>, "
              "'x-small-icon': <'ic_stat_notification_icon_mono2'>}");

    // No shell is involved, so the asterisk reaches systemctl as it is and systemctl matches it
    // against the unit names.
    EXPECT_EQ(c[2], (Call{"systemctl", "--user", "stop", "korokuji-reminder-*.timer"}));
    EXPECT_TRUE(logged.empty());
}

TEST_F(DesktopNotificationsTest, WithoutAPerUserServiceManagerItSaysSoOnceAndSchedulesNothing) {
    setenv("STANDIN_MANAGER_STATUS", "1", 1);
    rt::DesktopNotifications service(config());
    service.initialize();
    service.schedule(60, content("a"));
    service.cancelAllPending();
    service.schedule(60, content("b"));
    service.clearDelivered();
    service.flush();
    // The outcome of the first check is kept: two schedules, a cancel and a clear follow it, yet
    // no further command is started.
    EXPECT_EQ(calls(), (std::vector<Call>{{"systemctl", "--user", "show-environment"}}));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("reminders are off"), std::string::npos);
}

// The stand-in server under dbus-run-session; the bus address and the server's id come back
// through a file once it owns the notification name.
class PrivateBus {
  public:
    // Every early return leaves server_ at 0, so up() is false and the caller can tell that
    // nothing is listening. Construct it before the service sends commands, since they inherit the
    // bus address set here.
    explicit PrivateBus(const fs::path& dir) : log_(dir / "server.log"), ready_(dir / "ready") {
#ifdef FAKE_NOTIFICATION_SERVER
        std::vector<std::string> args = {"dbus-run-session", "--", FAKE_NOTIFICATION_SERVER,
                                         log_.string(), ready_.string()};
        // The pointers lead into the strings of args, which must stay unchanged until the spawn;
        // the null pointer marks the end of the list.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&session_, "dbus-run-session", nullptr, nullptr, argv.data(), environ))
            return;
        // Waits at most 500 * 10 ms = 5 seconds for the server to own its name.
        for (int i = 0; i < 500 && !fs::exists(ready_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // written in full
        const std::vector<std::string> r = lines(ready_);
        // Two lines are needed, the address and then the process id; anything less counts as a
        // failed start.
        if (r.size() < 2 || r[0].empty()) return;
        oldAddress_ =
            std::getenv("DBUS_SESSION_BUS_ADDRESS") ? std::getenv("DBUS_SESSION_BUS_ADDRESS") : "";
        setenv("DBUS_SESSION_BUS_ADDRESS", r[0].c_str(), 1);
        // Set last, so a positive server_ also tells the destructor that the address was replaced
        // and oldAddress_ is filled.
        server_ = std::stoi(r[1]);
#endif
    }
    // The signal has to come before the wait: dbus-run-session lives as long as the program it
    // runs, so waiting first would block.
    ~PrivateBus() {
        if (server_ > 0) kill(server_, SIGTERM);  // the session ends with it
        if (session_ > 0) {
            int status = 0;
            waitpid(session_, &status, 0);
        }
        if (server_ > 0) setenv("DBUS_SESSION_BUS_ADDRESS", oldAddress_.c_str(), 1);
    }
    bool up() const {
        return server_ > 0;
    }
    std::vector<std::string> log() const {
        return lines(log_);
    }

  private:
    fs::path log_, ready_;
    pid_t session_ = 0;
    pid_t server_ = 0;
    std::string oldAddress_;
};

TEST_F(DesktopNotificationsTest, ARemindersTimerDeliversItAndClearingClosesWhatWasDelivered) {
#ifndef FAKE_NOTIFICATION_SERVER
    GTEST_SKIP() << "built without libdbus: no stand-in notification server";
#endif
    PrivateBus bus(dir);
    ASSERT_TRUE(bus.up()) << "dbus-run-session and the stand-in server did not start";
    setenv("STANDIN_RUN_NOW", "1", 1);  // the timer fires at once
    rt::DesktopNotifications service(config());
    service.initialize();
    service.schedule(7 * 86400.0, content("パズルでもいかがですか？"));
    service.schedule(14 * 86400.0, content("Now it’s time for you to help them."));
    service.flush();
    // No wait is needed after flush(): the server writes its log line before it replies to the
    // command.
    const std::vector<std::string> delivered = bus.log();
    ASSERT_EQ(delivered.size(), 2u);
    // The title serves both as app name and as summary. The \\n is the server's written form of
    // the line break, and a timeout of -1 leaves the duration to the server.
    EXPECT_EQ(
        split(delivered[0], '\x1f'),
        (Call{"notify", "ころころくじらパズル", "notification_icon_color", "ころころくじらパズル",
              "ころころくじらからのお知らせ\\nパズルでもいかがですか？",
              "notification.category.quillmoor", "-1"}));
    EXPECT_EQ(split(delivered[1], '\x1f')[4],
              "ころころくじらからのお知らせ\\nNow it’s time for you to help them.");
    // The reply to each Notify holds its id and is appended to this file, one line per reminder;
    // clearDelivered() needs them to know what to close.
    EXPECT_EQ(lines(dir / "data" / "reminders.ids").size(), 2u);

    service.clearDelivered();
    service.flush();
    const std::vector<std::string> after = bus.log();
    ASSERT_EQ(after.size(), 4u);
    // The ids come from the server, which counts from 1, so the two deliveries are closed as 1 and
    // 2 in the order they were made.
    EXPECT_EQ(after[2], "close 1");
    EXPECT_EQ(after[3], "close 2");
    EXPECT_FALSE(fs::exists(dir / "data" / "reminders.ids"));
    service.clearDelivered();  // nothing left to close
    service.flush();
    EXPECT_EQ(bus.log().size(), 4u);
    EXPECT_TRUE(logged.empty());
}

}  // namespace

namespace {

// A notification server that never answers: its gdbus hangs until it is stopped.
void hangingGdbus(const fs::path& dir) {
    // Expects the data folder to exist already, as the ids file below is opened without creating
    // its folder.
    fs::create_directories(dir / "bin");
    // With exec the shell becomes the sleep, so stopping the started process stops the sleep too
    // and leaves no child behind.
    std::ofstream(dir / "bin" / "gdbus") << "#!/bin/sh\nexec sleep 600\n";
    fs::permissions(dir / "bin" / "gdbus", fs::perms::owner_all);
    setenv("PATH", ((dir / "bin").string() + ":" + std::getenv("PATH")).c_str(), 1);
    // Five replies in the form gdbus prints them, so clearing has five commands to run. Opening
    // the file cuts it to nothing first, so each call starts again from the same five.
    std::ofstream(dir / "data" / "reminders.ids")
        << "(uint32 1,)\n(uint32 2,)\n(uint32 3,)\n(uint32 4,)\n(uint32 5,)\n";
}

TEST_F(DesktopNotificationsTest, TheIdsFileIsNamedToTheServiceManagerAbsoluteAndNormalised) {
    rt::DesktopNotificationsConfig c = config();
    // The detour through "." and ".." must be gone from the path in the timer's property, which is
    // compared as plain text.
    c.idsFile = dir / "data" / "." / ".." / "data" / "reminders.ids";
    {
        rt::DesktopNotifications service(c);
        service.schedule(60, content("a"));
        service.flush();
    }
    const std::vector<Call> c2 = calls();
    // initialize() is not called here, and two commands are still recorded, the second being the
    // timer.
    ASSERT_EQ(c2.size(), 2u);
    EXPECT_TRUE(contains(
        c2[1], "--property=StandardOutput=append:" + (dir / "data" / "reminders.ids").string()));
}

TEST_F(DesktopNotificationsTest, AServerThatDoesNotAnswerHoldsUpNeitherPlayNorQuitting) {
    fs::create_directories(dir / "data");
    hangingGdbus(dir);
    {
        // Each command is stopped at its time limit.
        rt::DesktopNotificationsConfig c = config();
        // Five ids at 0.1 seconds each let flush() return after about half a second, with one log
        // line for each stopped command.
        c.commandSeconds = 0.1;
        rt::DesktopNotifications service(c);
        service.clearDelivered();
        service.flush();  // returns: no command runs without end
        EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                                [](const std::string& l) {
                                    return l.find("gdbus took too long") != std::string::npos;
                                }),
                  5);
    }
    // Emptied so that logged.back() below can only come from this part.
    logged.clear();
    hangingGdbus(dir);
    {
        // Quitting gives what is queued a short while in all, not each command its own limit.
        rt::DesktopNotifications service(config());
        service.clearDelivered();
        service.clearDelivered();
    }
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.back().find("left undone"), std::string::npos) << logged.back();

    // A window's service leaves them to finish once the window has closed.
    logged.clear();
    hangingGdbus(dir);
    {
        rt::DesktopNotificationsConfig c = config();
        // Destroying the service now leaves its queue to finishReminderCommands(), which also
        // gives up after a while and logs it. The callback still works then, because it refers to
        // the fixture and not to the service.
        c.finishAfterQuit = true;
        rt::DesktopNotifications service(c);
        service.clearDelivered();
        service.clearDelivered();
    }
    rt::finishReminderCommands();
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.back().find("left undone"), std::string::npos) << logged.back();
}

}  // namespace
