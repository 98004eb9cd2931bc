#pragma once
#include <functional>
#include <memory>

#include "platform/base/settings.h"

namespace rt {

// A store opened the first time it is used, so that a start's first frame (which reads no
// progress) need not wait for the file to open. Until then it has no unsaved writes to retry.
class LazySettings final : public Settings {
  public:
    using Opener = std::function<std::unique_ptr<Settings>()>;
    // `open` runs once, on first use; it returns the store (a memory store when the file
    // could not be opened: it never returns null).
    explicit LazySettings(Opener open) : open_(std::move(open)) {}

    bool isOpen() const { return store_ != nullptr; }

    int32_t getInt(std::string_view key, int32_t def) const override;
    float getFloat(std::string_view key, float def) const override;
    std::string getString(std::string_view key, std::string_view def) const override;
    bool hasKey(std::string_view key) const override;
    bool setInt(std::string_view key, int32_t value) override;
    bool setFloat(std::string_view key, float value) override;
    bool setString(std::string_view key, std::string_view value) override;
    void deleteAll() override;
    void save() override;
    bool hasUnsavedWrites() const override;
    bool retryUnsavedWrites() override;
    StoreTrouble openingTrouble() const override;
    std::vector<Entry> entries() const override;

  private:
    Settings& store() const;

    mutable Opener open_;
    mutable std::unique_ptr<Settings> store_;
};

}  // namespace rt
