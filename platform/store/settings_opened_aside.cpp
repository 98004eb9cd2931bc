/*
 * Opens a settings store on another thread while the caller carries on. The first call of any
 * method waits for the opening to finish and takes the store over; later calls go straight to it.
 */
#include "platform/store/settings_opened_aside.h"

#include <future>
#include <utility>

namespace rt {

namespace {

class SettingsOpenedAside final : public Settings {
  public:
    // The async policy starts the opener at once; the default policy could put it off until the
    // first get().
    explicit SettingsOpenedAside(std::function<std::unique_ptr<Settings>()> open)
        : opening_(std::async(std::launch::async, std::move(open))) {}
    // A store still opening is waited for, so that it closes on this thread.
    ~SettingsOpenedAside() override { store(); }

    int32_t getInt(std::string_view key, int32_t def) const override {
        return store().getInt(key, def);
    }
    float getFloat(std::string_view key, float def) const override {
        return store().getFloat(key, def);
    }
    std::string getString(std::string_view key, std::string_view def) const override {
        return store().getString(key, def);
    }
    bool hasKey(std::string_view key) const override { return store().hasKey(key); }
    bool setInt(std::string_view key, int32_t value) override { return store().setInt(key, value); }
    bool setFloat(std::string_view key, float value) override {
        return store().setFloat(key, value);
    }
    bool setString(std::string_view key, std::string_view value) override {
        return store().setString(key, value);
    }
    void deleteAll() override { store().deleteAll(); }
    void save() override { store().save(); }
    bool hasUnsavedWrites() const override { return store().hasUnsavedWrites(); }
    bool retryUnsavedWrites() override { return store().retryUnsavedWrites(); }
    StoreTrouble openingTrouble() const override { return store().openingTrouble(); }
    std::vector<Entry> entries() const override { return store().entries(); }

  private:
    // A future gives its result only once, so it is kept in store_. No lock guards this step, so
    // calls must not overlap between threads. The opener must return a store, not null.
    Settings& store() const {
        if (!store_) store_ = opening_.get();
        return *store_;
    }

    mutable std::future<std::unique_ptr<Settings>> opening_;
    mutable std::unique_ptr<Settings> store_;
};

}  // namespace

// `open` runs on another thread, so what it captures must stay valid until the opening is done.
std::unique_ptr<Settings> openSettingsAside(std::function<std::unique_ptr<Settings>()> open) {
    return std::make_unique<SettingsOpenedAside>(std::move(open));
}

}  // namespace rt
