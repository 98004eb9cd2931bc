// The file store: what reaches disk, and how it survives bad files.
#include "platform/sqlite_settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

class SqliteSettingsTest : public ::testing::Test {
  protected:
    std::unique_ptr<rt::Settings> open(std::string* note = nullptr) {
        return rt::openSettingsFile(file, note);
    }
    fs::path aside(int n) const {
        return fs::path(file.string() + ".corrupt-" + std::to_string(n));
    }

    TempDir dir;
    fs::path file = dir.path() / "save" / "settings.db";
};

TEST_F(SqliteSettingsTest, ValuesSurviveClosingAndReopening) {
    {
        std::string note = "stale";
        auto store = open(&note);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(note, "");  // a new file is nothing to report
        store->setInt("GAMEMODE", 1);
        store->setFloat("volume", 0.75f);
        store->setString("ISCLEAR1", "AgoAAAABAg==");
    }
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("GAMEMODE", 0), 1);
    EXPECT_EQ(store->getFloat("volume", 0), 0.75f);
    EXPECT_EQ(store->getString("ISCLEAR1", ""), "AgoAAAABAg==");
    EXPECT_EQ(store->getString("GAMEMODE", "wrong type"), "wrong type");

    store->deleteAll();
    store.reset();
    EXPECT_TRUE(open()->entries().empty());
}

TEST_F(SqliteSettingsTest, WritesSurviveTheAppBeingKilledWithoutSave) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = rt::openSettingsFile(file, nullptr);
        if (!store) _exit(1);
        store->setInt("LASTCLEAR1", 12);
        store->setString("LASTDATETIME", "5248820354427387904");
        raise(SIGKILL);  // no destructor, no save, no close
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status);

    std::string note;
    auto store = open(&note);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(note, "");
    EXPECT_EQ(store->getInt("LASTCLEAR1", -1), 12);
    EXPECT_EQ(store->getString("LASTDATETIME", ""), "5248820354427387904");
}

TEST_F(SqliteSettingsTest, SaveMovesEverythingIntoTheMainFile) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->setInt("sound", 0);
    store->save();
    EXPECT_EQ(fs::file_size(file.string() + "-wal"), 0u);

    // The main file alone, copied while the store is open, holds the value.
    const fs::path copy = dir.path() / "copy.db";
    fs::copy_file(file, copy);
    auto copied = rt::openSettingsFile(copy, nullptr);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->getInt("sound", 1), 0);
}

TEST_F(SqliteSettingsTest, AnEmptyFileBecomesAFreshStore) {
    fs::create_directories(file.parent_path());
    writeBytes(file, "");
    std::string note;
    auto store = open(&note);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(note, "");
    EXPECT_TRUE(store->setInt("a", 1));
    EXPECT_FALSE(fs::exists(aside(1)));
}

// Contents that are not a settings file of the game, each made inside `file`'s folder.
std::string garbageBytes(const fs::path&) {
    std::string bytes;
    for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((i * 7919 + 13) % 256);
    return bytes;
}

std::string textFile(const fs::path&) {
    return "GAMEMODE=1\nSTAGENO=4\n";
}

std::string truncatedStore(const fs::path& file) {
    {
        auto store = rt::openSettingsFile(file, nullptr);
        for (int i = 0; i < 400; ++i) {
            store->setString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
        }
    }
    std::string bytes = readBytes(file);
    bytes.resize(bytes.size() / 2);
    return bytes;
}

std::string foreignDatabase(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE scores(player TEXT, points INTEGER);"
                 "INSERT INTO scores VALUES('a', 10);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return readBytes(file);
}

std::string sameTableOtherProgram(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value);", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    return readBytes(file);
}

struct BadFile {
    const char* name;
    std::string (*make)(const fs::path& file);
};

class BadSettingsFileTest : public SqliteSettingsTest,
                            public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSettingsFileTest, IsMovedAsideIntactAndTheStoreStartsAfresh) {
    fs::create_directories(file.parent_path());
    const std::string original = GetParam().make(file);
    writeBytes(file, original);

    std::string note;
    auto store = open(&note);
    ASSERT_NE(store, nullptr) << note;
    EXPECT_NE(note.find(aside(1).string()), std::string::npos) << note;
    EXPECT_TRUE(store->entries().empty());
    EXPECT_EQ(store->getInt("NUMOFHAVEDIAMOND", -1), -1);
    EXPECT_EQ(readBytes(aside(1)), original);

    EXPECT_TRUE(store->setInt("GAMEMODE", 2));
    store.reset();
    note = "stale";
    store = open(&note);
    EXPECT_EQ(note, "");
    EXPECT_EQ(store->getInt("GAMEMODE", 0), 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadSettingsFileTest,
                         ::testing::Values(BadFile{"Garbage", garbageBytes},
                                           BadFile{"Text", textFile},
                                           BadFile{"Truncated", truncatedStore},
                                           BadFile{"ForeignSchema", foreignDatabase},
                                           BadFile{"ForeignProgram", sameTableOtherProgram}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteSettingsTest, EarlierMovedFilesAreNeverOverwritten) {
    fs::create_directories(file.parent_path());
    writeBytes(file, "first bad file, long enough to be read as a database header....");
    writeBytes(fs::path(file.string() + "-wal"), "its journal");
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(readBytes(fs::path(aside(1).string() + "-wal")), "its journal");
    EXPECT_FALSE(fs::exists(file.string() + "-wal.corrupt-1"));

    writeBytes(file, "second bad file, long enough to be read as a database header...");
    std::string note;
    ASSERT_NE(open(&note), nullptr);
    EXPECT_NE(note.find(aside(2).string()), std::string::npos) << note;
    EXPECT_EQ(readBytes(aside(1)),
              "first bad file, long enough to be read as a database header....");
    EXPECT_EQ(readBytes(aside(2)),
              "second bad file, long enough to be read as a database header...");
}

TEST_F(SqliteSettingsTest, APathThatCannotHoldAFileGivesNoStoreAndAReason) {
    fs::create_directories(file);  // a folder where the file should be
    std::string note;
    EXPECT_EQ(open(&note), nullptr);
    EXPECT_NE(note.find(file.string()), std::string::npos) << note;
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_FALSE(fs::exists(aside(1)));

    const fs::path underAFile = dir.path() / "plain" / "settings.db";
    writeBytes(dir.path() / "plain", "a file, not a folder");
    EXPECT_EQ(rt::openSettingsFile(underAFile, &note), nullptr);
    EXPECT_FALSE(note.empty());
}

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultDataDirTest, FollowsXdgDataHomeThenHome) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/share");
        EXPECT_EQ(rt::defaultDataDir("korokuji"), fs::path("/data/share/korokuji"));
    }
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/share"}) {
        ScopedEnv xdg("XDG_DATA_HOME", unusable);
        EXPECT_EQ(rt::defaultDataDir("korokuji"), fs::path("/home/player/.local/share/korokuji"));
    }
}

}  // namespace
