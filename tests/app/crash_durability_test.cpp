// The game killed at random moments while it plays and saves: afterwards the settings file is
// sound and holds every write that had been reported complete before the kill.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/game.h"
#include "app/options.h"
#include "platform/core/runtime.h"
#include "platform/headless/headless_backend.h"
#include "platform/store/sqlite_settings.h"

namespace {

namespace fs = std::filesystem;

// Runs in the child: plays the puzzle with random taps and writes a numbered key every few
// frames, reporting each number on `report` once its write has returned. Never returns.
[[noreturn]] void playAndSave(const fs::path& dataDir, int report, uint64_t seed) {
    auto store = rt::openSettingsFile(dataDir / "settings.db", nullptr);
    if (!store) _exit(3);
    rt::HeadlessBackend backend;
    rt::Runtime runtime(backend, *store, seed);
    Options options;
    options.headless = true;
    options.language = "en";
    setUpGame(runtime, options, dataDir);
    std::mt19937_64 rng(seed);
    const char ready = 'r';
    if (write(report, &ready, 1) != 1) _exit(4);
    const rt::ScreenInfo screen = runtime.screen();
    for (int32_t i = 0;; ++i) {
        if (i % 7 == 0) {
            const rt::Vec2 at{std::uniform_real_distribution<float>(0, screen.width)(rng),
                              std::uniform_real_distribution<float>(0, screen.height)(rng)};
            backend.inject({rt::InputEvent::Type::PointerDown, at});
            runtime.tick(1.0 / 60);
            backend.inject({rt::InputEvent::Type::PointerUp, at});
        }
        runtime.tick(1.0 / 60);
        const bool stored = store->setInt("KILL" + std::to_string(i), i) &&
                            store->setString("KILLLAST", std::to_string(i));
        if (!stored) _exit(5);
        if (write(report, &i, sizeof i) != sizeof i) _exit(6);
    }
}

// The numbers the child reported before it died.
std::vector<int32_t> readReports(int fd) {
    std::vector<int32_t> reported;
    int32_t value = 0;
    while (read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value))
        reported.push_back(value);
    return reported;
}

std::string integrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
        result = sqlite3_step(statement) == SQLITE_ROW
                     ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                     : sqlite3_errmsg(db);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

int envInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

TEST(CrashDurability, EveryReportedWriteSurvivesAKillAtARandomMoment) {
    // KOROKUJI_KILL_RUNS and KOROKUJI_KILL_SEED give the longer release check and a replay.
    const int runs = envInt("KOROKUJI_KILL_RUNS", 30);
    const auto seed = static_cast<uint64_t>(envInt(
        "KOROKUJI_KILL_SEED",
        static_cast<int>(std::chrono::steady_clock::now().time_since_epoch().count() & 0xffff)));
    SCOPED_TRACE("KOROKUJI_KILL_SEED=" + std::to_string(seed));
    std::mt19937_64 rng(seed);
    std::string folder = ::testing::TempDir() + "korokuji-kill-XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const fs::path dataDir = folder;

    size_t reportedInAll = 0;
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(fds[0]);
            const int quiet =
                open("/dev/null", O_WRONLY);  // the game's own notes would flood the log
            dup2(quiet, 2);
            playAndSave(dataDir, fds[1], seed + static_cast<uint64_t>(run));
        }
        close(fds[1]);
        // Wait for the game to be up, then kill it at a random moment of play.
        char ready = 0;
        ASSERT_EQ(read(fds[0], &ready, 1), 1) << "the child started";
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 150'000)(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the child stopped by itself, status " << WEXITSTATUS(status);
        const std::vector<int32_t> reported = readReports(fds[0]);
        close(fds[0]);

        const fs::path file = dataDir / "settings.db";
        ASSERT_EQ(integrityCheck(file), "ok");
        std::string note;
        auto store = rt::openSettingsFile(file, &note);
        ASSERT_NE(store, nullptr) << note;
        EXPECT_EQ(note, "") << "the file is still ours, not moved aside";
        for (const int32_t i : reported) {
            ASSERT_EQ(store->getInt("KILL" + std::to_string(i), -1), i) << "write " << i << " lost";
        }
        if (!reported.empty()) {
            EXPECT_GE(std::stoi(store->getString("KILLLAST", "-1")), reported.back());
        }
        reportedInAll += reported.size();
        store.reset();
        // The next run plays on the same file, as the next start of the game would.
    }
    EXPECT_GT(reportedInAll, 0u) << "the kills came after writes, not only before";
    std::printf("%d kills; %zu writes reported complete before them, none lost\n", runs,
                reportedInAll);
    fs::remove_all(dataDir);
}

}  // namespace
