#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/settings.h"

namespace rt {

// Settings kept in one SQLite file (WAL journal), one row per key; the value column has no
// declared type, so integers, floats and strings keep their own storage class and a read of
// the wrong type yields the default.
//
// When writes reach disk: every set and deleteAll is its own committed transaction, done
// before the call returns, with synchronous=NORMAL (waiting at most 50 ms for another
// program's lock). A committed write sits in the WAL file,
// so it survives the app being killed at any moment after the call; a power cut or OS crash
// may at worst roll back the last few writes, never damage the file. save() checkpoints the
// WAL into the main file and syncs it, after which power loss cannot undo anything either.
// A file system that refuses WAL falls back to the rollback journal with synchronous=FULL.
//
// A write the file cannot take (locked by another program, disk full, read-only file) is not
// lost: it is kept in memory and read back as written, the call returns false, and the store
// tries again, without waiting, whenever retryUnsavedWrites() is called (the runtime does so
// every frame), and with the lock wait at save() and when the store closes. `warn` hears
// once that progress could not be saved, and at closing what is lost if it still cannot be.
//
// Opening never fails on bad data. Whether a file is ours is judged from its header bytes and
// journals before SQLite may touch it (a foreign file's hot journal is never rolled back into
// it). A file that is not a database, is damaged or truncated,
// or belongs to another program is moved aside to "<file>.corrupt-<n>" (the first n not yet
// taken; its -wal/-shm/-journal companions move along with the same new name) and a fresh
// store starts on defaults; `note` then says so. Nothing is deleted or overwritten.
// A file of ours that can be read but not written when the store opens (a read-only file or
// folder, another program holding its lock, a full disk) is read without being changed: from a
// private copy of it and its WAL, or in place. Every write is then kept in memory and read back
// as written; `note` says why, and openingTrouble() tells it to the game. The store tries at
// most once a second while writes wait (and at save() and closing) to open the file for
// writing again; once it can, the kept writes are saved and `warn` says so.
// The parent folders are created when missing. Returns null only when no store can be
// opened at all (folder not creatable, a folder in place of the file, a read-only place with
// no progress in it, bad file not movable); `note` then gives the reason. `note` is emptied
// when nothing noteworthy happened; it may be null.
//
// A store object is used from one thread (the main loop).
using SettingsWarning = std::function<void(const std::string&)>;
void warnOnStderr(const std::string& line);
std::unique_ptr<Settings> openSettingsFile(const std::filesystem::path& file, std::string* note,
                                           SettingsWarning warn = warnOnStderr);

// Folder for the app's saved data: $XDG_DATA_HOME/<app> when XDG_DATA_HOME is an absolute
// path, otherwise ~/.local/share/<app>. Empty when no home folder can be found.
std::filesystem::path defaultDataDir(const std::string& app);

}  // namespace rt
