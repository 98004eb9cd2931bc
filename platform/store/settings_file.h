#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// File-level care of the settings file, before and apart from SQLite: what a file found on
// disk is, judged from its bytes alone, and moving a bad one aside with its journals.
namespace rt::settings_file {

// The journal companions SQLite keeps beside a database file.
inline constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

enum class Look {
    Missing,      // no file yet
    Empty,        // a file of no bytes and no journal: a store starts in it
    NotAFile,     // a folder (or anything else) stands where the file should be
    Unreadable,   // it cannot be read at all (reason given)
    NotDatabase,  // too short or not an SQLite header
    Foreign,      // an SQLite file marked by another program, or one that reading would change
    Ours,         // marked with our application id
    Unmarked,     // an SQLite file without a mark; safe to open and inspect, nothing replays
};

struct Finding {
    Look look = Look::Missing;
    std::string reason;  // for every look but Missing, Empty, Ours and Unmarked
};

// Judges `file` from its header and its journals without letting anything write to it. A file
// without our mark that has a hot rollback journal is Foreign: opening it would roll the journal
// back into it. So is an empty file beside a journal or a WAL, which SQLite would delete.
Finding lookAt(const std::filesystem::path& file, int32_t ourApplicationId);

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix);

// Moves the file and its journal companions to the first free "<file>.corrupt-<n>", never
// replacing anything. The new path, or nothing with `error` set.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::string* error);

}  // namespace rt::settings_file
