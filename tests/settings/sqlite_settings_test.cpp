// The file store: what reaches disk, and how it survives bad files.
#include "platform/store/sqlite_settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Checks the file store against what is really on disk. The fixture opens stores at one path in a
// temporary folder; tests then reach the same path by other means, such as raw bytes, a second
// SQLite connection, a killed child process, or a read-only or full mount. Trouble met while
// opening is expected in the note, and later trouble in `warnings`, which all stores opened
// through the fixture share. The helpers that lock, mount or change the environment undo it in
// their destructors, so the order of scopes and resets is part of each test.
class SqliteSettingsTest : public ::testing::Test {
  protected:
    std::unique_ptr<rt::Settings> open(std::string* note = nullptr) {
        return rt::openSettingsFile(file, note,
                                    [this](const std::string& line) { warnings.push_back(line); });
    }
    // The name a bad file is moved to, counted from 1: settings.db becomes settings.db.corrupt-1,
    // then settings.db.corrupt-2.
    fs::path aside(int n) const {
        return fs::path(file.string() + ".corrupt-" + std::to_string(n));
    }

    TempDir dir;
    // Built from `dir`, so it must be declared after it. Nothing here creates the "save" folder;
    // tests that open at once rely on the store to make it.
    fs::path file = dir.path() / "save" / "settings.db";
    std::vector<std::string> warnings;
};

// Another program's connection to the same file.
class OtherProgram {
  public:
    explicit OtherProgram(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    // Closing rolls back a transaction still open and releases its locks. Tests end this object's
    // life to free the file.
    ~OtherProgram() { sqlite3_close(db_); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    bool exec(const char* sql) {
        // sqlite3_exec stops at the first statement that fails, so true means that all of `sql`
        // ran.
        return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // The integer stored under `key` as this connection sees the file, or nothing.
    std::optional<int> readInt(const char* key) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &statement,
                           nullptr);
        // SQLITE_STATIC makes no copy, so `key` must stay valid until the statement is finalized
        // below.
        sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
        std::optional<int> value;
        // Both a missing row and a failed step leave `value` empty.
        if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
        return value;
    }

  private:
    sqlite3* db_ = nullptr;
};

TEST_F(SqliteSettingsTest, ValuesSurviveClosingAndReopening) {
    {
        // Starts non-empty so that the check below shows that opening cleared the note.
        std::string note = "stale";
        auto store = open(&note);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(note, "");  // a new file is nothing to report
        store->setInt("GAMEMODE", 1);
        store->setFloat("volume", 0.75f);
        store->setString("ISCLEAR1", "AgoAAAABAg==");
    }
    // The first store was destroyed at the end of the scope above, so these values can come only
    // from the file.
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("GAMEMODE", 0), 1);
    EXPECT_EQ(store->getFloat("volume", 0), 0.75f);
    EXPECT_EQ(store->getString("ISCLEAR1", ""), "AgoAAAABAg==");
    EXPECT_EQ(store->getString("GAMEMODE", "wrong type"), "wrong type");

    store->deleteAll();
    // Closed before the reopening, so an empty result shows that the deletion reached the file.
    store.reset();
    EXPECT_TRUE(open()->entries().empty());
}

TEST_F(SqliteSettingsTest, WritesSurviveTheAppBeingKilledWithoutSave) {
    // SIGKILL cannot be caught, so what the parent finds afterwards is just what each set call had
    // already handed to the system.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = rt::openSettingsFile(file, nullptr);
        // _exit skips destructors and exit handlers, so the child neither removes the parent's
        // temporary folder nor carries on with the test run.
        if (!store) _exit(1);
        store->setInt("LASTCLEAR1", 12);
        store->setString("LASTDATETIME", "5248820354427387904");
        raise(SIGKILL);  // no destructor, no save, no close
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells the intended kill from exit code 1, no store, and 2, the signal did not end the child.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status);

    std::string note;
    auto store = open(&note);
    ASSERT_NE(store, nullptr);
    // Progress left behind by a kill is picked up silently; it is not trouble to report.
    EXPECT_EQ(note, "");
    EXPECT_EQ(store->getInt("LASTCLEAR1", -1), 12);
    EXPECT_EQ(store->getString("LASTDATETIME", ""), "5248820354427387904");
}

TEST_F(SqliteSettingsTest, SaveMovesEverythingIntoTheMainFile) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->setInt("sound", 0);
    store->save();
    // The WAL is emptied, not removed, while the store is open; file_size would throw if it were
    // missing.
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
    // SQLite takes a file of zero bytes as a new database, so there is nothing worth moving aside.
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
    // A fixed formula keeps the bytes the same in every run: i = 0 gives 13, and i = 1 gives 7932
    // % 256 = 252.
    for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((i * 7919 + 13) % 256);
    return bytes;
}

std::string textFile(const fs::path&) {
    return "GAMEMODE=1\nSTAGENO=4\n";
}

std::string truncatedStore(const fs::path& file) {
    {
        // The store must be closed before the bytes are read, so that its WAL has been merged into
        // the main file.
        auto store = rt::openSettingsFile(file, nullptr);
        // 400 values of 100 bytes come to at least 40,000 bytes, so the table spreads over many
        // pages.
        for (int i = 0; i < 400; ++i) {
            store->setString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
        }
    }
    std::string bytes = readBytes(file);
    // The first half keeps the SQLite header intact but lacks pages that the header still counts.
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// A sound SQLite database that holds someone else's table. It must be moved aside for what it
// contains, not for being damaged.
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

// Has a table called settings with the columns key and value, but not the mark in the header. A
// matching table alone must not make the file count as ours.
std::string sameTableOtherProgram(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value);", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    return readBytes(file);
}

// One kind of bad file. `name` becomes the end of the test's name, so it may hold only letters,
// digits and underscores. `make` returns the bytes and may leave a file at the path while
// producing them.
struct BadFile {
    const char* name;
    std::string (*make)(const fs::path& file);
};

class BadSettingsFileTest : public SqliteSettingsTest,
                            public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSettingsFileTest, IsMovedAsideIntactAndTheStoreStartsAfresh) {
    fs::create_directories(file.parent_path());
    const std::string original = GetParam().make(file);
    // Some makers only return bytes, and truncatedStore leaves its whole file at this path, so the
    // wanted contents are written in every case.
    writeBytes(file, original);

    std::string note;
    auto store = open(&note);
    ASSERT_NE(store, nullptr) << note;
    // The player must be able to find the old file, so the note has to give its new path.
    EXPECT_NE(note.find(aside(1).string()), std::string::npos) << note;
    EXPECT_TRUE(store->entries().empty());
    EXPECT_EQ(store->getInt("NUMOFHAVEDIAMOND", -1), -1);
    EXPECT_EQ(readBytes(aside(1)), original);

    EXPECT_TRUE(store->setInt("GAMEMODE", 2));
    // Assigning alone would open the second store before closing the first, so the first is closed
    // by hand.
    store.reset();
    note = "stale";
    store = open(&note);
    // The fresh store carries the mark, so the second opening accepts it and has nothing to
    // report.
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
    // SQLite pairs a WAL with a database by name, so one left here would be taken for the new
    // file's journal.
    writeBytes(fs::path(file.string() + "-wal"), "its journal");
    ASSERT_NE(open(), nullptr);
    // The number goes before "-wal", giving settings.db.corrupt-1-wal, so the moved pair still
    // match by SQLite's naming.
    EXPECT_EQ(readBytes(fs::path(aside(1).string() + "-wal")), "its journal");
    EXPECT_FALSE(fs::exists(file.string() + "-wal.corrupt-1"));

    // The store opened inside the ASSERT was a temporary and is closed by now, so this overwrites
    // a file nobody holds.
    writeBytes(file, "second bad file, long enough to be read as a database header...");
    std::string note;
    ASSERT_NE(open(&note), nullptr);
    // Number 1 is taken, so the second file must go to number 2 and leave the first untouched.
    EXPECT_NE(note.find(aside(2).string()), std::string::npos) << note;
    EXPECT_EQ(readBytes(aside(1)),
              "first bad file, long enough to be read as a database header....");
    EXPECT_EQ(readBytes(aside(2)),
              "second bad file, long enough to be read as a database header...");
}

TEST_F(SqliteSettingsTest, APathThatCannotHoldAFileGivesNoStoreAndAReason) {
    fs::create_directories(file);  // a folder where the file should be
    std::string note;
    // Unlike a bad file, a folder is not moved aside: the result is null, and the note names the
    // path.
    EXPECT_EQ(open(&note), nullptr);
    EXPECT_NE(note.find(file.string()), std::string::npos) << note;
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_FALSE(fs::exists(aside(1)));

    // The parent is a plain file, so the folder for the store cannot be created.
    const fs::path underAFile = dir.path() / "plain" / "settings.db";
    writeBytes(dir.path() / "plain", "a file, not a folder");
    EXPECT_EQ(rt::openSettingsFile(underAFile, &note), nullptr);
    EXPECT_FALSE(note.empty());
}

TEST_F(SqliteSettingsTest, WritesRefusedUnderAnotherProgramsLockAreKeptAndSavedLater) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->setInt("LASTCLEAR1", -1));
    OtherProgram other(file);
    // The store keeps a WAL, and in that mode this lock still lets others read but refuses their
    // writes.
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));

    // A stage clear: both keys are refused by the file but kept and read back as written.
    EXPECT_FALSE(store->setInt("lastLevel", 2));
    // False means that the file did not take the value. The store still keeps it and must answer
    // reads with it.
    EXPECT_FALSE(store->setInt("LASTCLEAR1", 5));
    // Comes after the two writes and so cancels them, along with the -1 in the file. Only what is
    // written later may remain.
    store->deleteAll();
    EXPECT_FALSE(store->setString("STAGENO", "text"));
    // The last write to a key wins, even across types: the text kept just before gives way to 6.
    EXPECT_FALSE(store->setInt("STAGENO", 6));
    EXPECT_TRUE(store->hasUnsavedWrites());
    EXPECT_EQ(store->getInt("LASTCLEAR1", -9), -9) << "deleted after it was written";
    EXPECT_EQ(store->getInt("STAGENO", 0), 6);
    EXPECT_TRUE(store->hasKey("STAGENO"));
    ASSERT_EQ(store->entries().size(), 1u);
    EXPECT_EQ(store->entries()[0].key, "STAGENO");
    ASSERT_EQ(warnings.size(), 1u) << "said once, not once a write";
    EXPECT_NE(warnings[0].find("could not be saved"), std::string::npos) << warnings[0];

    // A failed retry must drop nothing, as the retry after the rollback still has to deliver it
    // all.
    EXPECT_FALSE(store->retryUnsavedWrites()) << "still locked";
    EXPECT_EQ(other.readInt("LASTCLEAR1"), -1) << "the file holds the old value meanwhile";
    ASSERT_TRUE(other.exec("ROLLBACK"));

    EXPECT_TRUE(store->retryUnsavedWrites());
    EXPECT_FALSE(store->hasUnsavedWrites());
    EXPECT_EQ(other.readInt("STAGENO"), 6);
    // The file held -1 until now. Its absence shows that the kept deletion was carried out too,
    // not just the new value.
    EXPECT_EQ(other.readInt("LASTCLEAR1"), std::nullopt);
    EXPECT_EQ(other.readInt("lastLevel"), std::nullopt);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(SqliteSettingsTest, UnsavedWritesAreSavedAtCloseOrReportedLost) {
    for (const bool lockedAtClose : {false, true}) {
        SCOPED_TRACE(lockedAtClose ? "locked at close" : "lock gone before close");
        // Each pass starts without a file, so a value from the first cannot pass for one from the
        // second.
        fs::remove_all(file.parent_path());
        warnings.clear();
        auto store = open();
        ASSERT_NE(store, nullptr);
        {
            OtherProgram other(file);
            ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
            EXPECT_FALSE(store->setInt("LASTCLEAR2", 3));
            if (lockedAtClose) {
                store->save();  // tries once more, and cannot
                EXPECT_TRUE(store->hasUnsavedWrites());
                // Closed while `other` still holds the lock, so the last attempt fails too and the
                // value is lost.
                store.reset();
            }
        }
        // In the unlocked pass the store closes here, after `other` is gone, and can still write
        // the kept 3. In the locked pass the pointer is already null and this does nothing.
        store.reset();
        // Copied first, because the store opened next reports into the same vector.
        const std::vector<std::string> said = warnings;
        store = open();
        EXPECT_EQ(store->getInt("LASTCLEAR2", -1), lockedAtClose ? -1 : 3);
        // One warning for the refused write in both passes, and a second for the loss when locked
        // at close.
        ASSERT_EQ(said.size(), lockedAtClose ? 2u : 1u);
        if (lockedAtClose) {
            EXPECT_NE(said[1].find("lost"), std::string::npos) << said[1];
        }
    }
}

// A foreign file that another program was changing when it was killed: its rollback journal
// is hot. Made by a child that changes many rows with a one-page cache (so changed pages reach
// the file before the commit) and is killed before it commits.
void makeForeignFileWithHotJournal(const fs::path& file) {
    const pid_t child = fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // DELETE mode is needed for a rollback journal, since WAL mode keeps none. The 2000 rows
        // are committed first, so the unfinished UPDATE has old contents to save in the journal.
        sqlite3_exec(db,
                     "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 1;"
                     "CREATE TABLE scores(player TEXT, points INTEGER);"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                     "WHERE i < 2000) INSERT INTO scores SELECT printf('p%d', i), i FROM n;"
                     "BEGIN; UPDATE scores SET points = points + 1, player = player || 'x';",
                     nullptr, nullptr, nullptr);
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

TEST_F(SqliteSettingsTest, AForeignFileWithAHotJournalIsMovedAsideExactlyAsFound) {
    fs::create_directories(file.parent_path());
    makeForeignFileWithHotJournal(file);
    const fs::path journal = file.string() + "-journal";
    ASSERT_GT(fs::file_size(journal), 0u) << "the child left a hot journal";
    // Taken before the store opens anything, since SQLite's recovery would change the main file
    // and remove the journal.
    const std::string mainBytes = readBytes(file), journalBytes = readBytes(journal);

    std::string note;
    auto store = open(&note);
    ASSERT_NE(store, nullptr) << note;
    EXPECT_NE(note.find(aside(1).string()), std::string::npos) << note;
    EXPECT_TRUE(store->entries().empty());
    // Equal bytes show that the file was recognised as foreign without the journal being played
    // back into it.
    EXPECT_EQ(readBytes(aside(1)), mainBytes);
    EXPECT_EQ(readBytes(aside(1).string() + "-journal"), journalBytes);
    // A journal left under the old name would be taken as belonging to the new settings.db.
    EXPECT_FALSE(fs::exists(journal));
}

TEST_F(SqliteSettingsTest, OurMarkIsInTheMainFileFromTheFirstWrite) {
    {
        auto store = open();
        ASSERT_TRUE(store->setInt("GAMEMODE", 1));
    }
    // Our mark is in the main file's header from the first write, not only in its WAL.
    const std::string header = readBytes(file).substr(68, 4);
    EXPECT_EQ(header, "KRKJ");
}

// Makes a folder read-only for one scope: by its mode, or for root (whom modes do not stop)
// by a read-only bind mount. `ok` is false where neither is possible.
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(const fs::path& folder) : folder_(folder) {
        if (geteuid() != 0) {
            // With 0555, files can be read but none created or removed, so SQLite cannot make a
            // WAL beside the database. The file's own mode is unchanged.
            ok = ::chmod(folder.c_str(), 0555) == 0;
        } else {
            // Linux ignores the read-only flag on the call that creates a bind mount, so it takes
            // a second call, a remount. `mounted_` is kept apart from `ok` because the mount must
            // be undone even if the remount fails.
            mounted_ = ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0;
            ok = mounted_ && ::mount(nullptr, folder.c_str(), nullptr,
                                     MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
        }
    }
    ~ReadOnlyFolder() {
        if (mounted_) ::umount(folder_.c_str());
        // Write permission must come back, or the temporary folder could not be emptied
        // afterwards.
        if (geteuid() != 0) ::chmod(folder_.c_str(), 0755);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool ok = false;

  private:
    fs::path folder_;
    bool mounted_ = false;
};

TEST_F(SqliteSettingsTest, AReadOnlyStoreIsPlayedOnAndNothingIsWrittenToIt) {
    // Closed cleanly (no WAL left), or left by a killed game (its WAL and index beside it).
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "left by a killed game" : "closed cleanly");
        fs::remove_all(file.parent_path());
        fs::create_directories(file.parent_path());
        // A child writes the progress, so it can be killed with the store open while the test
        // itself goes on.
        const pid_t child = fork();
        if (child == 0) {
            auto store = rt::openSettingsFile(file, nullptr);
            store->setInt("UNLOCKEDPAGE1", 3);
            store->setString("ISCLEAR1", "AgoAAAABAg==");
            if (killed) raise(SIGKILL);
            store.reset();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A clean close removes the WAL and a kill leaves it. In the killed pass, the reads below
        // therefore have to cope with a WAL in a folder that cannot be written.
        ASSERT_EQ(fs::exists(file.string() + "-wal"), killed);
        const std::string before = readBytes(file);

        {
            // Declared before the store, so the folder becomes writable again only after the store
            // is gone.
            ReadOnlyFolder readOnly(file.parent_path());
            // Skipping returns from the whole test, so the second pass is not tried either.
            if (!readOnly.ok) GTEST_SKIP() << "cannot make a folder read-only here";
            warnings.clear();
            std::string note;
            auto store = open(&note);
            ASSERT_NE(store, nullptr) << note;
            EXPECT_NE(note.find("read-only"), std::string::npos) << note;
            EXPECT_NE(note.find("cannot be saved"), std::string::npos) << note;
            EXPECT_EQ(store->getInt("UNLOCKEDPAGE1", 0), 3);
            EXPECT_EQ(store->getString("ISCLEAR1", ""), "AgoAAAABAg==");

            EXPECT_FALSE(store->setInt("UNLOCKEDPAGE1", 4));
            EXPECT_EQ(store->getInt("UNLOCKEDPAGE1", 0), 4) << "played on in memory";
            EXPECT_FALSE(store->retryUnsavedWrites());
            store->save();
            store.reset();
            // The refused write, the retry, the save and the close must all stay quiet.
            // `warnings[0]` is evaluated only if this check fails, when there is an entry to show.
            EXPECT_TRUE(warnings.empty()) << "the note said it already: " << warnings[0];
        }
        EXPECT_EQ(readBytes(file), before);
        EXPECT_FALSE(fs::exists(aside(1)));
        // The 4 lived in memory only and went with the store, so the file still says 3.
        EXPECT_EQ(open()->getInt("UNLOCKEDPAGE1", 0), 3);
    }
}

TEST_F(SqliteSettingsTest, AReadOnlyFolderWithoutProgressGivesNoStoreAndAReason) {
    fs::create_directories(file.parent_path());
    // The folder is empty, so there is no progress to play on and no file can be made. That is why
    // the result is null here, unlike in the test above.
    ReadOnlyFolder readOnly(file.parent_path());
    if (!readOnly.ok) GTEST_SKIP() << "cannot make a folder read-only here";
    std::string note;
    EXPECT_EQ(open(&note), nullptr);
    EXPECT_NE(note.find(file.string()), std::string::npos) << note;
}

TEST_F(SqliteSettingsTest, AStoreThatBecomesWritableAgainSavesWhatWasKept) {
    // The temporary store closes at the end of this statement, so the value is in the file before
    // the folder turns read-only.
    open()->setInt("UNLOCKEDPAGE1", 3);
    // Held by pointer so that the folder can be made writable in mid-test while the store stays
    // open.
    auto readOnly = std::make_unique<ReadOnlyFolder>(file.parent_path());
    if (!readOnly->ok) GTEST_SKIP() << "cannot make a folder read-only here";
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->openingTrouble(), rt::StoreTrouble::ReadOnly);
    EXPECT_FALSE(store->setInt("UNLOCKEDPAGE1", 4));
    readOnly.reset();

    EXPECT_TRUE(store->retryUnsavedWrites()) << "the next frame's retry finds the file writable";
    EXPECT_FALSE(store->hasUnsavedWrites());
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.back().find("can be written again"), std::string::npos) << warnings.back();
    EXPECT_TRUE(store->setInt("LASTPAGE1", 2)) << "writes reach the file again";
    // Closed first, so the values read next come from the file and not from this store's memory.
    store.reset();
    auto again = open();
    EXPECT_EQ(again->getInt("UNLOCKEDPAGE1", 0), 4);
    EXPECT_EQ(again->getInt("LASTPAGE1", 0), 2);
    // The trouble belonged to the earlier opening; a new one on a writable file reports none.
    EXPECT_EQ(again->openingTrouble(), rt::StoreTrouble::None);
}

TEST_F(SqliteSettingsTest, AStoreLockedByAnotherProgramAtStartIsPlayedOnAndSavedOnceFree) {
    open()->setInt("UNLOCKEDPAGE1", 3);
    auto other = std::make_unique<OtherProgram>(file);
    // The other program keeps the file to itself: no reader or writer gets past its lock.
    ASSERT_TRUE(
        other->exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"
                    "INSERT OR REPLACE INTO settings VALUES('other', 1); COMMIT;"));

    std::string note;
    auto store = open(&note);
    ASSERT_NE(store, nullptr) << note;
    EXPECT_EQ(store->openingTrouble(), rt::StoreTrouble::InUse);
    EXPECT_NE(note.find("another program"), std::string::npos) << note;
    EXPECT_EQ(store->getInt("UNLOCKEDPAGE1", 0), 3) << "played on the saved progress";
    EXPECT_FALSE(store->setInt("UNLOCKEDPAGE1", 4));
    EXPECT_EQ(store->getInt("UNLOCKEDPAGE1", 0), 4);
    // A save that fails must keep the value, since the second save below has to write it.
    store->save();
    EXPECT_TRUE(store->hasUnsavedWrites()) << "still locked";

    // Destroying the connection ends its exclusive hold on the file.
    other.reset();
    store->save();
    EXPECT_FALSE(store->hasUnsavedWrites());
    store.reset();
    OtherProgram reader(file);
    // Read through a separate connection, so this is what the file holds and not what the store
    // remembers.
    EXPECT_EQ(reader.readInt("UNLOCKEDPAGE1"), 4);
    // Only the keys that were changed may be written. Putting back the whole state seen at opening
    // could lose this row.
    EXPECT_EQ(reader.readInt("other"), 1) << "the other program's write is kept too";
}

// A small file system of its own (root only), filled to the last byte.
class FullDisk {
  public:
    explicit FullDisk(const fs::path& folder) : folder_(folder) {
        fs::create_directories(folder);
        // Mounting needs root. For any other user `mounted_` stays false, and the test skips
        // itself.
        mounted_ = geteuid() == 0 &&
                   ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=512k,mode=0755") == 0;
    }
    ~FullDisk() {
        if (mounted_) ::umount(folder_.c_str());
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    bool ok() const { return mounted_; }
    void fill() {
        std::FILE* f = std::fopen((folder_ / "filler").c_str(), "wb");
        const std::string block(4096, 'x');
        // fwrite may only fill a buffer, so the flush is what meets the full disk, and both are
        // checked. At 4096 bytes a block, 512k is used up after 128 blocks at most.
        while (f && std::fwrite(block.data(), 1, block.size(), f) == block.size() &&
               std::fflush(f) == 0) {
        }
        if (f) std::fclose(f);
    }
    void makeRoom() { fs::remove(folder_ / "filler"); }

  private:
    fs::path folder_;
    bool mounted_ = false;
};

TEST_F(SqliteSettingsTest, AStoreOnAFullDiskAtStartIsPlayedOnAndSavedOnceThereIsRoom) {
    // Mounted before any store is opened, so the settings file lies on the small disk. Declared
    // first, it is also unmounted last.
    FullDisk disk(file.parent_path());
    if (!disk.ok()) GTEST_SKIP() << "cannot mount a small file system here";
    open()->setInt("UNLOCKEDPAGE1", 3);
    // Without a WAL on disk, the next opening would have to create one, and the full disk refuses
    // that.
    ASSERT_FALSE(fs::exists(file.string() + "-wal"));
    disk.fill();

    std::string note;
    auto store = open(&note);
    ASSERT_NE(store, nullptr) << note;
    EXPECT_EQ(store->openingTrouble(), rt::StoreTrouble::DiskFull);
    EXPECT_NE(note.find("disk is full"), std::string::npos) << note;
    EXPECT_EQ(store->getInt("UNLOCKEDPAGE1", 0), 3) << "played on the saved progress";
    EXPECT_FALSE(fs::exists(file.string() + "-wal")) << "nothing left behind";
    EXPECT_FALSE(fs::exists(file.string() + "-shm")) << "nothing left behind";
    EXPECT_FALSE(store->setInt("UNLOCKEDPAGE1", 4));
    EXPECT_EQ(store->getInt("UNLOCKEDPAGE1", 0), 4);

    // Removing the filler frees the space while the store stays open, so the save that follows can
    // write the kept 4.
    disk.makeRoom();
    store->save();
    EXPECT_FALSE(store->hasUnsavedWrites());
    store.reset();
    EXPECT_EQ(open()->getInt("UNLOCKEDPAGE1", 0), 4);
}

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string, because the pointer from getenv may no longer be valid once the
        // variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        // Null removes the variable while "" sets it to empty; the test below needs both cases.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // A variable that did not exist before is removed again, not left empty.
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
    // Unset, empty and relative values must all fall back to .local/share under HOME. The cast
    // gives the list one element type, which nullptr beside string literals would not.
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/share"}) {
        ScopedEnv xdg("XDG_DATA_HOME", unusable);
        EXPECT_EQ(rt::defaultDataDir("korokuji"), fs::path("/home/player/.local/share/korokuji"));
    }
}

}  // namespace
