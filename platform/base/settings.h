#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rt {

// Persistent key-value store of 32-bit integers, floats and strings under case-sensitive keys.
// Every read takes a default for the absent case; a key holding another type also reads as
// the default. Writes return false when they did not reach the store: a value it cannot hold
// (a float that is NaN or infinite) is refused and nothing changes; a write the file could not
// take now (another program holds its lock, the disk is full, the file is read-only) is kept
// in memory, read back as written, and tried again on later frames and at save().
// Why a store opened on a file it cannot write to (None: it could write when it opened).
enum class StoreTrouble {
    None,
    ReadOnly,    // the file or its folder is read-only
    InUse,       // another program holds the file's lock
    DiskFull,    // no room left on the disk
    Unwritable,  // any other refusal to write
};

class Settings {
  public:
    using Value = std::variant<int32_t, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    virtual ~Settings() = default;
    virtual int32_t getInt(std::string_view key, int32_t def) const = 0;
    virtual float getFloat(std::string_view key, float def) const = 0;
    virtual std::string getString(std::string_view key, std::string_view def) const = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual bool setInt(std::string_view key, int32_t value) = 0;
    virtual bool setFloat(std::string_view key, float value) = 0;
    virtual bool setString(std::string_view key, std::string_view value) = 0;
    virtual void deleteAll() = 0;
    // Makes every write so far durable on disk now (trying the unsaved ones once more).
    virtual void save() = 0;
    // Whether some writes are kept in memory only, waiting for the file to take them.
    virtual bool hasUnsavedWrites() const { return false; }
    // Tries the unsaved writes again without waiting for a lock; true when none is left.
    // The runtime calls it once a frame.
    virtual bool retryUnsavedWrites() { return true; }
    // What kept the store from writing to its file when it opened. Its writes are then kept in
    // memory and tried again; the store reads the progress saved in the file meanwhile.
    virtual StoreTrouble openingTrouble() const { return StoreTrouble::None; }
    // Every entry, sorted by key (for dumps and tests).
    virtual std::vector<Entry> entries() const = 0;
};

std::unique_ptr<Settings> makeMemorySettings();

}  // namespace rt
