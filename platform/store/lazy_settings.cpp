/*
 * Forwards settings calls to a store that the first call needing it opens. Saving, and asking
 * about or retrying unsaved writes, do not open it, since without a store nothing can be pending.
 */
#include "platform/store/lazy_settings.h"

namespace rt {

// Const because reads may be the first use too; hence the mutable members. The reference stays
// valid as long as this object, as store_ is never replaced once set.
Settings& LazySettings::store() const {
    if (!store_) {
        store_ = open_();
        if (!store_) store_ = makeMemorySettings();  // an opener's fault must not lose the run
        // Frees whatever the opener captured; with store_ set it is not called again.
        open_ = nullptr;
    }
    return *store_;
}

int32_t LazySettings::getInt(std::string_view key, int32_t def) const {
    return store().getInt(key, def);
}
float LazySettings::getFloat(std::string_view key, float def) const {
    return store().getFloat(key, def);
}
std::string LazySettings::getString(std::string_view key, std::string_view def) const {
    return store().getString(key, def);
}
bool LazySettings::hasKey(std::string_view key) const {
    return store().hasKey(key);
}
bool LazySettings::setInt(std::string_view key, int32_t value) {
    return store().setInt(key, value);
}
bool LazySettings::setFloat(std::string_view key, float value) {
    return store().setFloat(key, value);
}
bool LazySettings::setString(std::string_view key, std::string_view value) {
    return store().setString(key, value);
}
void LazySettings::deleteAll() {
    store().deleteAll();
}
// Nothing written yet: saving and retrying need not open the file.
void LazySettings::save() {
    if (store_) store_->save();
}
bool LazySettings::hasUnsavedWrites() const {
    return store_ && store_->hasUnsavedWrites();
}
bool LazySettings::retryUnsavedWrites() {
    // Without a store there is nothing left to write, which counts as success.
    return !store_ || store_->retryUnsavedWrites();
}
StoreTrouble LazySettings::openingTrouble() const {
    return store().openingTrouble();
}
std::vector<Settings::Entry> LazySettings::entries() const {
    return store().entries();
}

}  // namespace rt
