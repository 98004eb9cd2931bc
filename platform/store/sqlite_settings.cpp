#include "platform/store/sqlite_settings.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include "platform/store/settings_file.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Marks the file as ours ("KRKJ" in the header's application id field).
constexpr int32_t kApplicationId = 0x4B524B4A;
constexpr int kFormatVersion = 1;
// No frame waits longer than this on another program's lock; a write that finds the file
// locked for longer is kept in memory and tried again later.
constexpr int kBusyTimeoutMs = 50;

using DbPtr = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Leaves a statement ready for its next use, whatever path the caller takes out.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* get() const { return statement_; }

  private:
    sqlite3_stmt* statement_;
};

bool bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would store as NULL.
    const char* data = text.empty() ? "" : text.data();
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8) == SQLITE_OK;
}

bool isBadData(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The value in one column as the store's own type; nothing for NULL, blobs, integers that
// do not fit 32 bits or doubles that are not finite floats (none of which this store writes).
std::optional<Settings::Value> columnValue(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 value = sqlite3_column_int64(row, column);
            if (value < std::numeric_limits<int32_t>::min() ||
                value > std::numeric_limits<int32_t>::max()) {
                return std::nullopt;
            }
            return static_cast<int32_t>(value);
        }
        case SQLITE_FLOAT: {
            const double value = sqlite3_column_double(row, column);
            if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
                return std::nullopt;
            }
            return static_cast<float>(value);
        }
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
            return std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column)));
        }
        default:
            return std::nullopt;
    }
}

template <typename T>
T valueOr(const std::optional<Settings::Value>& value, T def) {
    const T* typed = value ? std::get_if<T>(&*value) : nullptr;
    return typed ? *typed : def;
}

// Writes the file has not taken yet, newest value per key; `clearAll` stands for a deleteAll
// made before them.
struct UnsavedWrites {
    bool clearAll = false;
    std::map<std::string, Settings::Value, std::less<>> values;
    bool empty() const { return !clearAll && values.empty(); }
};

// Errors after which trying the same write again cannot succeed.
bool isLastingError(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_TOOBIG || primary == SQLITE_RANGE || primary == SQLITE_MISUSE ||
           primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH;
}

struct Statements {
    StatementPtr get, set, clear, all;
};

// One open database and the store's statements on it.
struct Connection {
    DbPtr db{nullptr, &sqlite3_close};  // declared first so the statements are finalised first
    Statements statements;
    bool wal = false;

    Connection() = default;
    Connection(Connection&&) noexcept = default;
    Connection& operator=(Connection&& other) noexcept {
        statements = {};  // a database with statements left open would not close
        db = std::move(other.db);
        statements = std::move(other.statements);
        wal = other.wal;
        return *this;
    }
};

// A private folder holding a copy of the settings file, removed with it.
class SnapshotFolder {
  public:
    SnapshotFolder() = default;
    explicit SnapshotFolder(fs::path path) : path_(std::move(path)) {}
    SnapshotFolder(SnapshotFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}
    SnapshotFolder& operator=(SnapshotFolder&& other) noexcept {
        remove();
        path_ = std::exchange(other.path_, {});
        return *this;
    }
    ~SnapshotFolder() { remove(); }
    const fs::path& path() const { return path_; }

  private:
    void remove() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
        path_.clear();
    }
    fs::path path_;
};

// What came of one attempt to open the file.
struct Opened {
    SnapshotFolder snapshot;  // where the copy read lies, when it is one (outlives the connection)
    Connection connection;
    bool ok = false;
    bool badData = false;  // not a usable settings file, so it must be moved aside
    std::string problem;
    int rc = SQLITE_OK;  // SQLite's answer, and the system's error beside it, when it failed
    int systemErrno = 0;
    StoreTrouble trouble = StoreTrouble::None;  // why it opened for reading only
};

std::optional<Opened> reopenWritable(const fs::path& file, int busyTimeoutMs);

class SqliteSettings final : public Settings {
  public:
    SqliteSettings(fs::path file, Opened opened, SettingsWarning warn)
        : file_(std::move(file)),
          snapshot_(std::move(opened.snapshot)),
          c_(std::move(opened.connection)),
          trouble_(opened.trouble),
          readOnly_(trouble_ != StoreTrouble::None),
          warned_(readOnly_),  // opening said so already
          warn_(std::move(warn)) {}

    ~SqliteSettings() override {
        if (unsaved_.empty()) return;
        if (readOnly_) {
            // The opening note said progress may not be saved; a last try, nothing more.
            if (becomeWritable()) flush(kBusyTimeoutMs);
            return;
        }
        if (flush(kBusyTimeoutMs)) return;
        warn_("Progress could not be saved before closing: " +
              std::to_string(unsaved_.values.size() + (unsaved_.clearAll ? 1 : 0)) +
              " change(s) are lost (" + lastError_ + ").");
    }

    int32_t getInt(std::string_view key, int32_t def) const override {
        return valueOr(lookup(key), def);
    }
    float getFloat(std::string_view key, float def) const override {
        return valueOr(lookup(key), def);
    }
    std::string getString(std::string_view key, std::string_view def) const override {
        return valueOr(lookup(key), std::string(def));
    }
    bool hasKey(std::string_view key) const override {
        if (unsaved_.values.contains(key)) return true;
        if (unsaved_.clearAll) return false;
        StatementUse use(c_.statements.get.get());
        return bindText(use.get(), 1, key) && sqlite3_step(use.get()) == SQLITE_ROW;
    }

    bool setInt(std::string_view key, int32_t value) override { return write(key, value); }
    bool setFloat(std::string_view key, float value) override {
        if (!std::isfinite(value))
            return false;  // SQLite turns NaN into NULL; the dump cannot show infinity
        return write(key, value);
    }
    bool setString(std::string_view key, std::string_view value) override {
        return write(key, std::string(value));
    }

    void deleteAll() override {
        const bool waited = !unsaved_.empty();
        unsaved_.values.clear();
        unsaved_.clearAll = true;
        flush(waited ? 0 : kBusyTimeoutMs);
    }

    void save() override {
        if (readOnly_ && !unsaved_.empty()) becomeWritable();
        if (!flush(kBusyTimeoutMs)) return;
        if (c_.wal && !readOnly_) {
            sqlite3_wal_checkpoint_v2(c_.db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                      nullptr);
        }
    }

    bool hasUnsavedWrites() const override { return !unsaved_.empty(); }
    bool retryUnsavedWrites() override {
        if (unsaved_.empty()) return true;
        if (readOnly_) {
            // Opening the file again costs more than a write: at most once a second.
            const auto now = std::chrono::steady_clock::now();
            if (now < nextReopen_) return false;
            nextReopen_ = now + std::chrono::seconds(1);
            if (!becomeWritable(0)) return false;
        }
        return flush(0);
    }
    StoreTrouble openingTrouble() const override { return trouble_; }

    std::vector<Entry> entries() const override {
        std::map<std::string, Value, std::less<>> merged;
        if (!unsaved_.clearAll) {
            StatementUse use(c_.statements.all.get());
            while (sqlite3_step(use.get()) == SQLITE_ROW) {
                const auto key = columnValue(use.get(), 0);
                auto value = columnValue(use.get(), 1);
                if (key && value && std::holds_alternative<std::string>(*key)) {
                    merged.insert_or_assign(std::get<std::string>(*key), std::move(*value));
                }
            }
        }
        for (const auto& [key, value] : unsaved_.values) merged.insert_or_assign(key, value);
        std::vector<Entry> out;
        out.reserve(merged.size());
        for (auto& [key, value] : merged) out.push_back({key, std::move(value)});
        return out;
    }

  private:
    // Switches from reading the saved progress to the file itself once it can be written.
    bool becomeWritable(int busyTimeoutMs = kBusyTimeoutMs) {
        std::optional<Opened> opened = reopenWritable(file_, busyTimeoutMs);
        if (!opened) return false;
        c_ = std::move(opened->connection);
        snapshot_ = SnapshotFolder();
        readOnly_ = false;
        warn_("The settings file " + file_.string() +
              " can be written again: the progress kept meanwhile is saved now.");
        return true;
    }

    std::optional<Value> lookup(std::string_view key) const {
        if (const auto found = unsaved_.values.find(key); found != unsaved_.values.end()) {
            return found->second;
        }
        if (unsaved_.clearAll) return std::nullopt;
        StatementUse use(c_.statements.get.get());
        if (!bindText(use.get(), 1, key) || sqlite3_step(use.get()) != SQLITE_ROW) {
            return std::nullopt;
        }
        return columnValue(use.get(), 0);
    }

    bool write(std::string_view key, Value value) {
        if (const auto* text = std::get_if<std::string>(&value);
            key.size() + (text ? text->size() : 0) >
            static_cast<size_t>(sqlite3_limit(c_.db.get(), SQLITE_LIMIT_LENGTH, -1))) {
            return false;  // longer than SQLite can ever take
        }
        // Once the file refuses, later writes join the queue without waiting on the lock again.
        const bool waited = !unsaved_.empty();
        const auto previous = unsaved_.values.find(key);
        std::optional<Value> before;
        if (previous != unsaved_.values.end()) before = previous->second;
        unsaved_.values.insert_or_assign(std::string(key), std::move(value));
        if (flush(waited ? 0 : kBusyTimeoutMs)) return true;
        if (lastingError_) {
            // This write can never be stored: drop it so it does not hold up the others.
            if (before) {
                unsaved_.values.insert_or_assign(std::string(key), std::move(*before));
            } else {
                unsaved_.values.erase(unsaved_.values.find(key));
            }
        }
        return false;
    }

    bool bindValue(sqlite3_stmt* statement, const Value& value) {
        if (const auto* i = std::get_if<int32_t>(&value)) {
            return sqlite3_bind_int(statement, 2, *i) == SQLITE_OK;
        }
        if (const auto* f = std::get_if<float>(&value)) {
            return sqlite3_bind_double(statement, 2, *f) == SQLITE_OK;
        }
        return bindText(statement, 2, std::get<std::string>(value));
    }

    // Writes every unsaved change in one transaction; true when none is left.
    bool flush(int busyTimeoutMs) {
        lastingError_ = false;
        if (unsaved_.empty()) return true;
        if (readOnly_) {
            lastError_ = "the settings file is read-only";
            return false;
        }
        sqlite3* db = c_.db.get();
        sqlite3_busy_timeout(db, busyTimeoutMs);
        int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK && unsaved_.clearAll) {
            StatementUse use(c_.statements.clear.get());
            rc = sqlite3_step(use.get()) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
        }
        for (auto it = unsaved_.values.begin(); rc == SQLITE_OK && it != unsaved_.values.end();
             ++it) {
            StatementUse use(c_.statements.set.get());
            if (!bindText(use.get(), 1, it->first) || !bindValue(use.get(), it->second)) {
                rc = SQLITE_TOOBIG;
            } else if (sqlite3_step(use.get()) != SQLITE_DONE) {
                rc = sqlite3_errcode(db);
            }
        }
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        if (rc == SQLITE_OK) {
            unsaved_ = {};
            return true;
        }
        lastError_ = sqlite3_errstr(rc);
        lastingError_ = isLastingError(rc);
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (!warned_ && !lastingError_) {
            warned_ = true;
            warn_("Progress could not be saved (" + lastError_ +
                  "); it is kept and saved as soon as the settings file takes it.");
        }
        return false;
    }

    fs::path file_;
    SnapshotFolder snapshot_;  // declared before the connection, so removed after it closes
    Connection c_;
    StoreTrouble trouble_;
    bool readOnly_;  // reading the saved progress only; every write is kept in memory
    bool warned_;
    SettingsWarning warn_;
    std::chrono::steady_clock::time_point nextReopen_;
    UnsavedWrites unsaved_;
    std::string lastError_;
    bool lastingError_ = false;
};

Opened unusable(std::string problem) {
    Opened o;
    o.badData = true;
    o.problem = std::move(problem);
    return o;
}
Opened failed(std::string problem) {
    Opened o;
    o.problem = std::move(problem);
    return o;
}
Opened sqliteError(sqlite3* db, int rc) {
    Opened o;
    o.badData = isBadData(rc);
    o.problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    o.rc = rc;
    o.systemErrno = db ? sqlite3_system_errno(db) : 0;
    return o;
}

// First column of the first row `sql` yields (nothing when it yields no row).
int queryFirst(sqlite3* db, const char* sql, std::optional<Settings::Value>* result) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    const StatementPtr statement(raw);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        *result = columnValue(raw, 0);
        return SQLITE_OK;
    }
    result->reset();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int prepare(sqlite3* db, const char* sql, StatementPtr* statement) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement->reset(raw);
    return rc;
}

// A file URI for `file`, so that SQLite can be told to open it read-only or as unchanging.
std::string fileUri(const fs::path& file, const char* parameters) {
    std::string uri = "file:";
    const std::string path = fs::absolute(file).string();
    for (const char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", u);
            uri += escaped;
        }
    }
    return uri + "?" + parameters;
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Whether this process may change the file and create its journals beside it.
bool canWrite(const fs::path& file, bool exists) {
    if (::access(folderOf(file).c_str(), W_OK) != 0) return false;
    return !exists || ::access(file.c_str(), W_OK) == 0;
}

DbPtr openDb(const std::string& name, int flags, int* rc) {
    sqlite3* raw = nullptr;
    *rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    return DbPtr(raw, &sqlite3_close);
}

// What a refused open says about the file, in the terms the player is told.
StoreTrouble troubleOf(const Opened& failure, const fs::path& file) {
    const int primary = failure.rc & 0xff;
    const int error = failure.systemErrno;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return StoreTrouble::InUse;
    if (primary == SQLITE_FULL || error == ENOSPC || error == EDQUOT) return StoreTrouble::DiskFull;
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM || error == EROFS || error == EACCES)
        return StoreTrouble::ReadOnly;
    if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) {
        // Not every failed write on a full disk carries ENOSPC (an index file mapped into
        // memory): the free room tells.
        struct statvfs room {};
        constexpr unsigned long long kNearlyFull = 256 * 1024;
        if (::statvfs(folderOf(file).c_str(), &room) == 0 &&
            static_cast<unsigned long long>(room.f_bavail) * room.f_frsize < kNearlyFull)
            return StoreTrouble::DiskFull;
        return StoreTrouble::Unwritable;
    }
    return StoreTrouble::None;
}

// Makes sure an open database holds a store of ours, or none yet, and readies it: a writable
// one gets the table and its journal mode; a read-only one must hold progress.
Opened readyStore(Connection connection, bool writable, int busyTimeoutMs = kBusyTimeoutMs) {
    sqlite3* db = connection.db.get();
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // Until the file has proved to be ours, closing must not checkpoint into it or remove
    // its WAL: a bad file is kept exactly as found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::optional<Settings::Value> value;
    if (const int rc = queryFirst(db, "PRAGMA quick_check", &value); rc != SQLITE_OK)
        return sqliteError(db, rc);
    const std::string check = valueOr(value, std::string());
    if (check != "ok") return unusable("it is damaged: " + check);

    if (const int rc = queryFirst(db, "PRAGMA application_id", &value); rc != SQLITE_OK)
        return sqliteError(db, rc);
    const int32_t applicationId = valueOr(value, int32_t{0});
    if (const int rc = queryFirst(db, "SELECT count(*) FROM sqlite_master", &value);
        rc != SQLITE_OK)
        return sqliteError(db, rc);
    const bool fresh =
        valueOr(value, int32_t{0}) == 0 && (applicationId == 0 || applicationId == kApplicationId);
    if (!fresh) {
        if (applicationId != kApplicationId) return unusable("it holds another program's data");
        const char* layoutQuery =
            "SELECT count(*) = 2 AND sum((cid = 0 AND name = 'key' AND pk = 1) OR "
            "(cid = 1 AND name = 'value' AND pk = 0)) = 2 FROM pragma_table_info('settings')";
        if (const int rc = queryFirst(db, layoutQuery, &value); rc != SQLITE_OK)
            return sqliteError(db, rc);
        if (valueOr(value, int32_t{0}) != 1) return unusable("its tables are not the game's");
    }

    if (!writable) {
        if (fresh) return failed("it cannot be written and holds no progress");
    } else {
        if (fresh) {
            // The mark goes into the main file with the table, before the WAL exists, so a file
            // of ours is known as ours from its header alone.
            const std::string create =
                "BEGIN IMMEDIATE;"
                "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) "
                "WITHOUT ROWID;"
                "PRAGMA application_id = " +
                std::to_string(kApplicationId) +
                ";"
                "PRAGMA user_version = " +
                std::to_string(kFormatVersion) +
                ";"
                "COMMIT;";
            if (const int rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
                rc != SQLITE_OK) {
                if (!sqlite3_get_autocommit(db))
                    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                return sqliteError(db, rc);
            }
        }
        if (const int rc = queryFirst(db, "PRAGMA journal_mode = WAL", &value); rc != SQLITE_OK)
            return sqliteError(db, rc);
        connection.wal = valueOr(value, std::string()) == "wal";
        const char* sync =
            connection.wal ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL";
        if (const int rc = sqlite3_exec(db, sync, nullptr, nullptr, nullptr); rc != SQLITE_OK)
            return sqliteError(db, rc);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    Statements& statements = connection.statements;
    for (const auto& [sql, statement] :
         {std::pair{"SELECT value FROM settings WHERE key = ?1", &statements.get},
          std::pair{"INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)", &statements.set},
          std::pair{"DELETE FROM settings", &statements.clear},
          std::pair{"SELECT key, value FROM settings ORDER BY key", &statements.all}}) {
        if (const int rc = prepare(db, sql, statement); rc != SQLITE_OK) return sqliteError(db, rc);
    }
    Opened opened;
    opened.connection = std::move(connection);
    opened.ok = true;
    return opened;
}

// The file opened for reading and writing.
Opened openWritable(const fs::path& file, int busyTimeoutMs = kBusyTimeoutMs) {
    int rc = SQLITE_OK;
    Connection connection;
    connection.db = openDb(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &rc);
    if (rc != SQLITE_OK) return sqliteError(connection.db.get(), rc);
    if (sqlite3_db_readonly(connection.db.get(), "main") == 1) {
        Opened refused = failed("it is read-only");
        refused.rc = SQLITE_READONLY;
        return refused;
    }
    return readyStore(std::move(connection), true, busyTimeoutMs);
}

// A copy of the file and its journals in a private folder, to read the saved progress from
// while the file itself cannot be opened (another program holds its lock, no index can be made
// beside it). Nothing of the original is changed.
std::optional<SnapshotFolder> snapshotOf(const fs::path& file) {
    std::string pattern = (fs::temp_directory_path() / "settings-snapshot-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::nullopt;
    SnapshotFolder folder{fs::path(pattern)};
    std::error_code ec;
    const fs::path copy = folder.path() / "settings.db";
    if (!fs::copy_file(file, copy, ec)) return std::nullopt;
    for (const char* suffix : {"-wal", "-journal"}) {
        const fs::path companion = settings_file::withSuffix(file, suffix);
        if (fs::exists(companion, ec) &&
            !fs::copy_file(companion, settings_file::withSuffix(copy, suffix), ec))
            return std::nullopt;
    }
    return folder;
}

// The saved progress opened for reading only: from a copy, or else from the file itself. A
// store in WAL mode read in place needs its shared-memory index beside it; when none is there
// and none can be made, but no WAL holds anything either, the main file alone is the whole
// store and is read as unchanging.
Opened openForReading(const fs::path& file) {
    int rc = SQLITE_OK;
    if (std::optional<SnapshotFolder> snapshot = snapshotOf(file)) {
        Connection connection;
        connection.db =
            openDb((snapshot->path() / "settings.db").string(), SQLITE_OPEN_READWRITE, &rc);
        if (rc == SQLITE_OK) {
            Opened opened = readyStore(std::move(connection), false);
            if (opened.ok) {
                opened.snapshot = std::move(*snapshot);
                return opened;
            }
        }
    }
    Connection connection;
    connection.db = openDb(fileUri(file, "mode=ro"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, &rc);
    std::optional<Settings::Value> value;
    if (rc == SQLITE_OK) rc = queryFirst(connection.db.get(), "PRAGMA schema_version", &value);
    std::error_code ec;
    const uintmax_t walSize = fs::file_size(settings_file::withSuffix(file, "-wal"), ec);
    const int primary = rc & 0xff;
    if ((primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY) && (ec || walSize == 0)) {
        connection.db =
            openDb(fileUri(file, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, &rc);
    }
    if (rc != SQLITE_OK) return sqliteError(connection.db.get(), rc);
    return readyStore(std::move(connection), false);
}

// Index and WAL files that a refused open made beside the file and left empty (a full disk).
class CompanionsMade {
  public:
    explicit CompanionsMade(const fs::path& file)
        : wal_(settings_file::withSuffix(file, "-wal")),
          shm_(settings_file::withSuffix(file, "-shm")),
          hadWal_(present(wal_)),
          hadShm_(present(shm_)) {}
    void removeEmpty() const {
        std::error_code ec;
        if (hadWal_ || hadShm_ || fs::file_size(wal_, ec) != 0) return;
        fs::remove(wal_, ec);
        fs::remove(shm_, ec);
    }

  private:
    static bool present(const fs::path& path) {
        std::error_code ec;
        return fs::exists(path, ec);
    }
    fs::path wal_, shm_;
    bool hadWal_, hadShm_;
};

std::string readOnlyNote(const fs::path& file, StoreTrouble trouble, const std::string& problem) {
    const std::string name = "The settings file " + file.string();
    const std::string rest =
        ": the game plays on the progress saved in it, but progress cannot be saved until ";
    switch (trouble) {
        case StoreTrouble::ReadOnly:
            return name + " is read-only" + rest + "it can be written.";
        case StoreTrouble::InUse:
            return name + " is in use by another program (" + problem + ")" + rest +
                   "that program lets go of it.";
        case StoreTrouble::DiskFull:
            return name + " cannot be written, the disk is full (" + problem + ")" + rest +
                   "there is room.";
        default:
            return name + " cannot be written (" + problem + ")" + rest + "it can be.";
    }
}

Opened openStore(const fs::path& file) {
    const settings_file::Finding finding = settings_file::lookAt(file, kApplicationId);
    switch (finding.look) {
        case settings_file::Look::NotAFile:
        case settings_file::Look::Unreadable:
            return failed(finding.reason);
        case settings_file::Look::NotDatabase:
        case settings_file::Look::Foreign:
            return unusable(finding.reason);
        default:
            break;
    }
    const bool exists = finding.look != settings_file::Look::Missing;
    StoreTrouble trouble = StoreTrouble::ReadOnly;
    std::string problem = "it is read-only";
    if (canWrite(file, exists)) {
        const CompanionsMade companions(file);
        Opened writable = openWritable(file);
        if (writable.ok || writable.badData) return writable;
        trouble = troubleOf(writable, file);
        if (trouble == StoreTrouble::None) return writable;
        problem = writable.problem;
        writable = Opened();  // closed before its leftovers are looked at
        if (trouble == StoreTrouble::DiskFull) companions.removeEmpty();
    }
    if (!exists || finding.look == settings_file::Look::Empty) {
        return failed(trouble == StoreTrouble::ReadOnly
                          ? "it cannot be written and holds no progress"
                          : "it cannot be written and holds no progress (" + problem + ")");
    }
    Opened reading = openForReading(file);
    // Only a file that can be read at leisure is judged bad; one read while another program
    // changes it, or on a full disk, is left alone.
    if (!reading.ok && trouble != StoreTrouble::ReadOnly) reading.badData = false;
    if (!reading.ok) return reading;
    reading.trouble = trouble;
    reading.problem = readOnlyNote(file, trouble, problem);
    return reading;
}

std::optional<Opened> reopenWritable(const fs::path& file, int busyTimeoutMs) {
    const settings_file::Finding finding = settings_file::lookAt(file, kApplicationId);
    switch (finding.look) {
        case settings_file::Look::Ours:
        case settings_file::Look::Unmarked:
        case settings_file::Look::Missing:
        case settings_file::Look::Empty:
            break;
        default:
            return std::nullopt;  // replaced meanwhile: left alone until the next start
    }
    if (!canWrite(file, finding.look != settings_file::Look::Missing)) return std::nullopt;
    const CompanionsMade companions(file);
    Opened opened = openWritable(file, busyTimeoutMs);
    if (opened.ok) return opened;
    const bool full = troubleOf(opened, file) == StoreTrouble::DiskFull;
    opened = Opened();
    if (full) companions.removeEmpty();
    return std::nullopt;
}

}  // namespace

void warnOnStderr(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

std::unique_ptr<Settings> openSettingsFile(const fs::path& file, std::string* note,
                                           SettingsWarning warn) {
    std::string scratch;
    std::string& message = note ? *note : scratch;
    message.clear();
    if (!warn) warn = warnOnStderr;

    if (file.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            message =
                "Cannot create the folder " + file.parent_path().string() + ": " + ec.message();
            return nullptr;
        }
    }
    Opened first = openStore(file);
    if (first.ok) {
        if (first.trouble != StoreTrouble::None) message = first.problem;
        return std::make_unique<SqliteSettings>(file, std::move(first), std::move(warn));
    }
    if (!first.badData) {
        message = "Cannot open the settings file " + file.string() + ": " + first.problem;
        return nullptr;
    }
    std::string moveError;
    const std::optional<fs::path> aside = settings_file::moveAside(file, &moveError);
    if (!aside) {
        message = "The settings file " + file.string() + " is unusable (" + first.problem +
                  ") and could not be moved aside: " + moveError;
        return nullptr;
    }
    Opened fresh = openStore(file);
    if (!fresh.ok) {
        message = "The settings file " + file.string() + " was unusable (" + first.problem +
                  ") and was moved to " + aside->string() +
                  ", but a new one cannot be opened: " + fresh.problem;
        return nullptr;
    }
    message = "The settings file " + file.string() + " was unusable (" + first.problem +
              "); it was moved to " + aside->string() + " and the settings start afresh.";
    if (fresh.trouble != StoreTrouble::None) message += " " + fresh.problem;
    return std::make_unique<SqliteSettings>(file, std::move(fresh), std::move(warn));
}

fs::path defaultDataDir(const std::string& app) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') return fs::path(dataHome) / app;
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] == '\0') return {};
    return fs::path(home) / ".local" / "share" / app;
}

}  // namespace rt
