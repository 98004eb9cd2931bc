/*
 * Keeps the game's settings as rows of a key and a value in one SQLite file, through statements
 * prepared once and reused. Opening first proves that the file is a sound database of the game's
 * own, and only then changes its journal mode, creates the table if there is none and builds the
 * store. A file that fails the proof is renamed together with its journals, and a new one is
 * opened in its place. Other failures, such as a lock or missing rights, leave the file where it
 * is and yield no store. Reads go through one lookup that falls back to the caller's default;
 * writes commit one by one.
 */
#include "platform/sqlite_settings.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace rt {
namespace {

namespace fs = std::filesystem;

// Marks the file as ours ("KRKJ" in the header's application id field).
constexpr int32_t kApplicationId = 0x4B524B4A;
// Written to user_version in the transaction that creates the table.
constexpr int kFormatVersion = 1;
// How long a call waits for another connection's lock before it fails with SQLITE_BUSY.
constexpr int kBusyTimeoutMs = 2000;
// SQLite finds these files by the database's name alone, so they have to be renamed along with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

using DbPtr = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Leaves a statement ready for its next use, whatever path the caller takes out.
class StatementUse {
  public:
    // Borrows the statement: SqliteSettings keeps ownership and must outlive this object.
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        // A SELECT stopped at its first row still holds a read transaction; the reset ends it, so
        // it cannot hold back a later checkpoint.
        sqlite3_reset(statement_);
        // A reset keeps the bound values, so they are cleared separately.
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
    // The length is passed because a view need not end in a zero; SQLITE_TRANSIENT makes SQLite
    // copy the text, so the view may die before the step.
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8) == SQLITE_OK;
}

// Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff is 11, SQLITE_CORRUPT.
bool isBadData(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The value in one column as the store's own type; nothing for NULL, blobs, integers that
// do not fit 32 bits or doubles that do not fit a float (none of which this store writes).
std::optional<Settings::Value> columnValue(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 value = sqlite3_column_int64(row, column);
            // 3000000000, for instance, is refused here rather than wrapped to a negative number.
            if (value < std::numeric_limits<int32_t>::min() ||
                value > std::numeric_limits<int32_t>::max()) {
                return std::nullopt;
            }
            return static_cast<int32_t>(value);
        }
        case SQLITE_FLOAT: {
            const double value = sqlite3_column_double(row, column);
            // A finite double such as 1e39 has no float to become, while an infinity converts
            // exactly and is let through.
            if (!std::isinf(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
                return std::nullopt;
            }
            return static_cast<float>(value);
        }
        case SQLITE_TEXT: {
            // The text is fetched before its byte count, the order SQLite asks for, since fetching
            // may convert the value. Using the count keeps zeros inside the string.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
            return std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column)));
        }
        default:
            return std::nullopt;
    }
}

// The default also stands in for a value of another type: nothing is converted, so getInt on a key
// holding the string "5" returns `def`.
template <typename T>
T valueOr(const std::optional<Settings::Value>& value, T def) {
    const T* typed = value ? std::get_if<T>(&*value) : nullptr;
    return typed ? *typed : def;
}

class SqliteSettings final : public Settings {
  public:
    SqliteSettings(DbPtr db, bool wal, StatementPtr get, StatementPtr set, StatementPtr clear,
                   StatementPtr all)
        : db_(std::move(db)),
          wal_(wal),
          get_(std::move(get)),
          set_(std::move(set)),
          clear_(std::move(clear)),
          all_(std::move(all)) {}

    int32_t getInt(std::string_view key, int32_t def) const override {
        return valueOr(lookup(key), def);
    }
    float getFloat(std::string_view key, float def) const override {
        return valueOr(lookup(key), def);
    }
    std::string getString(std::string_view key, std::string_view def) const override {
        return valueOr(lookup(key), std::string(def));
    }
    // Looks only for the row, not at its value, so it can be true for a key whose getter returns
    // the default because the type differs.
    bool hasKey(std::string_view key) const override {
        StatementUse use(get_.get());
        return bindText(use.get(), 1, key) && sqlite3_step(use.get()) == SQLITE_ROW;
    }

    bool setInt(std::string_view key, int32_t value) override {
        return write(key,
                     [&](sqlite3_stmt* s) { return sqlite3_bind_int(s, 2, value) == SQLITE_OK; });
    }
    // The float is widened to a double without loss, so columnValue later narrows it back to the
    // same number. A NaN is refused and leaves the old value in place.
    bool setFloat(std::string_view key, float value) override {
        if (std::isnan(value)) return false;  // SQLite would turn it into NULL
        return write(
            key, [&](sqlite3_stmt* s) { return sqlite3_bind_double(s, 2, value) == SQLITE_OK; });
    }
    bool setString(std::string_view key, std::string_view value) override {
        return write(key, [&](sqlite3_stmt* s) { return bindText(s, 2, value); });
    }

    // Deletes the rows but keeps the table, so the prepared statements stay usable.
    void deleteAll() override {
        StatementUse use(clear_.get());
        sqlite3_step(use.get());
    }

    // Each write has already committed by itself. In WAL mode this copies the commits into the
    // main file, syncs it and cuts the WAL to zero length; in other modes they are in the main
    // file already.
    void save() override {
        if (wal_) {
            sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                      nullptr);
        }
    }

    std::vector<Entry> entries() const override {
        std::vector<Entry> out;
        StatementUse use(all_.get());
        while (sqlite3_step(use.get()) == SQLITE_ROW) {
            const auto key = columnValue(use.get(), 0);
            auto value = columnValue(use.get(), 1);
            // Skips a row whose key is not text or whose value columnValue cannot represent,
            // instead of failing the whole list.
            if (key && value && std::holds_alternative<std::string>(*key)) {
                out.push_back({std::get<std::string>(*key), std::move(*value)});
            }
        }
        return out;
    }

  private:
    // The value is copied out before `use` resets the statement, which would invalidate SQLite's
    // own text pointer.
    std::optional<Value> lookup(std::string_view key) const {
        StatementUse use(get_.get());
        if (!bindText(use.get(), 1, key) || sqlite3_step(use.get()) != SQLITE_ROW) {
            return std::nullopt;
        }
        return columnValue(use.get(), 0);
    }

    // Binds the key as ?1 and lets `bindValue` fill ?2 with its own type. No transaction is open,
    // so the step commits by itself; an INSERT yields no rows, so success is SQLITE_DONE.
    template <typename BindValue>
    bool write(std::string_view key, BindValue bindValue) {
        StatementUse use(set_.get());
        if (!bindText(use.get(), 1, key) || !bindValue(use.get())) return false;
        return sqlite3_step(use.get()) == SQLITE_DONE;
    }

    DbPtr db_;  // declared first so the statements are finalised before it closes
    // Whether SQLite really granted WAL mode at opening; save() has work to do only then.
    bool wal_;
    StatementPtr get_;
    StatementPtr set_;
    StatementPtr clear_;
    StatementPtr all_;
};

// What came of one attempt to open the file.
struct Opened {
    // Null when the attempt failed; `problem` then says why.
    std::unique_ptr<Settings> store;
    bool badData = false;  // not a usable settings file, so it must be moved aside
    std::string problem;
};

Opened unusable(std::string problem) {
    return {nullptr, true, std::move(problem)};
}
Opened failed(std::string problem) {
    return {nullptr, false, std::move(problem)};
}
// The message belongs to the connection, so it is copied into the result while the caller still
// holds the database open. Only damage or a non-database file sets badData; a busy file, for
// example, does not.
Opened sqliteError(sqlite3* db, int rc) {
    return Opened{nullptr, isBadData(rc), sqlite3_errmsg(db)};
}

// First column of the first row `sql` yields (nothing when it yields no row).
int queryFirst(sqlite3* db, const char* sql, std::optional<Settings::Value>* result) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    // Finalises the statement on every return; after a failed prepare it is null and nothing
    // happens.
    const StatementPtr statement(raw);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        *result = columnValue(raw, 0);
        return SQLITE_OK;
    }
    // openStore passes the same variable to several queries, so an earlier answer must not survive
    // a query without rows.
    result->reset();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The persistent flag tells SQLite that the statement will be kept for long and reused often.
int prepare(sqlite3* db, const char* sql, StatementPtr* statement) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement->reset(raw);
    return rc;
}

// The order matters: the checks come first and only read, then come the journal mode, the table
// and the statements. On an early return the connection closes before the caller gets the result,
// so moveAside works on a closed file.
Opened openStore(const fs::path& file) {
    sqlite3* raw = nullptr;
    const int openRc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a connection even when opening fails, and that one must be closed
    // too.
    DbPtr db(raw, &sqlite3_close);
    if (openRc != SQLITE_OK) return failed(db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(openRc));
    // SQLite may fall back to read-only access when it cannot open the file for writing. That is
    // no damage, so the file is not moved.
    if (sqlite3_db_readonly(db.get(), "main") == 1) return failed("the file is read-only");
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    // Until the file has proved to be ours, closing must not checkpoint into it or remove
    // its WAL: a bad file is kept exactly as found.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::optional<Settings::Value> value;
    if (const int rc = queryFirst(db.get(), "PRAGMA quick_check", &value); rc != SQLITE_OK) {
        return sqliteError(db.get(), rc);
    }
    // A sound file gives the single row "ok"; otherwise the first row describes the first problem.
    // No row at all becomes an empty string and counts as damage.
    const std::string check = valueOr(value, std::string());
    if (check != "ok") return unusable("it is damaged: " + check);

    if (const int rc = queryFirst(db.get(), "PRAGMA application_id", &value); rc != SQLITE_OK) {
        return sqliteError(db.get(), rc);
    }
    const int32_t applicationId = valueOr(value, int32_t{0});
    if (const int rc = queryFirst(db.get(), "SELECT count(*) FROM sqlite_master", &value);
        rc != SQLITE_OK) {
        return sqliteError(db.get(), rc);
    }
    // An empty schema with no mark or our mark can be set up. Tables without our mark, or another
    // mark even on an empty schema, are turned away below.
    const bool fresh =
        valueOr(value, int32_t{0}) == 0 && (applicationId == 0 || applicationId == kApplicationId);
    if (!fresh) {
        if (applicationId != kApplicationId) return unusable("it holds another program's data");
        // Each expected column adds 1 to the sum, so key and value give count 2 and sum 2, hence
        // 1. A third column makes the count 3, hence 0. With no such table the count is 0 and the
        // sum NULL, which is still 0.
        const char* layoutQuery =
            "SELECT count(*) = 2 AND sum((cid = 0 AND name = 'key' AND pk = 1) OR "
            "(cid = 1 AND name = 'value' AND pk = 0)) = 2 FROM pragma_table_info('settings')";
        if (const int rc = queryFirst(db.get(), layoutQuery, &value); rc != SQLITE_OK) {
            return sqliteError(db.get(), rc);
        }
        if (valueOr(value, int32_t{0}) != 1) return unusable("its tables are not the game's");
    }

    // This can write to the file's header, so it waits until the file is known to be ours.
    if (const int rc = queryFirst(db.get(), "PRAGMA journal_mode = WAL", &value); rc != SQLITE_OK) {
        return sqliteError(db.get(), rc);
    }
    const bool wal = valueOr(value, std::string()) == "wal";
    // In WAL mode NORMAL syncs at checkpoints and still keeps the database consistent; a rollback
    // journal needs FULL for the same assurance.
    const char* sync = wal ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL";
    if (const int rc = sqlite3_exec(db.get(), sync, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        return sqliteError(db.get(), rc);
    }
    if (fresh) {
        // One transaction, so a crash leaves both the table and the mark or neither. `value` has
        // no declared type, so SQLite keeps integers, floats and text as they were bound, which
        // the typed getters rely on.
        const std::string create =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT "
            "ROWID;"
            "PRAGMA application_id = " +
            std::to_string(kApplicationId) +
            ";"
            "PRAGMA user_version = " +
            std::to_string(kFormatVersion) +
            ";"
            "COMMIT;";
        if (const int rc = sqlite3_exec(db.get(), create.c_str(), nullptr, nullptr, nullptr);
            rc != SQLITE_OK) {
            return sqliteError(db.get(), rc);
        }
    }

    // The file is ours now, so closing may again checkpoint the WAL and remove it.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    // Declared after `db`, so an early return finalises them before the connection closes.
    StatementPtr get, set, clear, all;
    for (const auto& [sql, statement] :
         {std::pair{"SELECT value FROM settings WHERE key = ?1", &get},
          std::pair{"INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)", &set},
          std::pair{"DELETE FROM settings", &clear},
          std::pair{"SELECT key, value FROM settings ORDER BY key", &all}}) {
        if (const int rc = prepare(db.get(), sql, statement); rc != SQLITE_OK) {
            return sqliteError(db.get(), rc);
        }
    }
    Opened opened;
    opened.store = std::make_unique<SqliteSettings>(
        std::move(db), wal, std::move(get), std::move(set), std::move(clear), std::move(all));
    return opened;
}

// Appends to the name itself, without a separator: "a.db" and "-wal" give "a.db-wal".
fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    fs::path out = file;
    out += suffix;
    return out;
}

// Renames without ever replacing an existing file; false (errno set) when that fails.
bool renameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE  // Linux; the web build's file system has only link
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // These two codes mean that the flag is not supported here, so the link below is tried. Any
    // other error is final, and moveAside reads it from errno.
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // A file system without RENAME_NOREPLACE: a hard link refuses to replace as well.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

// symlink_status does not follow links, so a dangling link also counts as taken. A leftover
// companion blocks the name too, as it would otherwise pair up with the moved file.
bool anyExists(const fs::path& base) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(base, ec))) return true;
    for (const char* suffix : kCompanionSuffixes) {
        if (fs::exists(fs::symlink_status(withSuffix(base, suffix), ec))) return true;
    }
    return false;
}

// Moves the file and its journal companions to the first free "<file>.corrupt-<n>".
std::optional<fs::path> moveAside(const fs::path& file, std::string* error) {
    for (int n = 1; n < 1'000'000; ++n) {
        const fs::path aside = withSuffix(file, ".corrupt-" + std::to_string(n));
        if (anyExists(aside)) continue;
        if (!renameNoReplace(file, aside)) {
            if (errno == EEXIST) continue;  // taken meanwhile
            *error = std::strerror(errno);
            return std::nullopt;
        }
        // The companions take the same number as the file, so SQLite can still match them:
        // "a.db-wal" becomes "a.db.corrupt-1-wal".
        for (const char* suffix : kCompanionSuffixes) {
            const fs::path companion = withSuffix(file, suffix);
            std::error_code ec;
            if (!fs::exists(fs::symlink_status(companion, ec))) continue;
            // A stale journal left beside a fresh file would be replayed into it.
            if (!renameNoReplace(companion, withSuffix(aside, suffix))) {
                *error = "cannot move " + companion.string() + ": " + std::strerror(errno);
                return std::nullopt;
            }
        }
        return aside;
    }
    *error = "no free name to move it to";
    return std::nullopt;
}

}  // namespace

// A note does not mean failure: it is also filled when a store is returned after a bad file was
// moved aside. It stays empty only when the first attempt succeeds.
std::unique_ptr<Settings> openSettingsFile(const fs::path& file, std::string* note) {
    std::string scratch;
    std::string& message = note ? *note : scratch;
    message.clear();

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
    if (first.store) return std::move(first.store);
    // The contents may be fine, so the file stays put and the caller gets null.
    if (!first.badData) {
        message = "Cannot open the settings file " + file.string() + ": " + first.problem;
        return nullptr;
    }
    std::string moveError;
    const std::optional<fs::path> aside = moveAside(file, &moveError);
    if (!aside) {
        message = "The settings file " + file.string() + " is unusable (" + first.problem +
                  ") and could not be moved aside: " + moveError;
        return nullptr;
    }
    // Tried only once more: a second failure is reported, not moved aside again.
    Opened fresh = openStore(file);
    if (!fresh.store) {
        message = "The settings file " + file.string() + " was unusable (" + first.problem +
                  ") and was moved to " + aside->string() +
                  ", but a new one cannot be opened: " + fresh.problem;
        return nullptr;
    }
    message = "The settings file " + file.string() + " was unusable (" + first.problem +
              "); it was moved to " + aside->string() + " and the settings start afresh.";
    return std::move(fresh.store);
}

// Takes an absolute XDG_DATA_HOME, then HOME, then the home folder from the user database; a
// relative XDG_DATA_HOME is ignored. Returns an empty path when none of them gives a folder.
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
