/*
 * Holds settings in an ordered map from key to a tagged value and hands the store out through a
 * factory as the abstract interface. The typed reads share one template lookup and the typed
 * writes one setter. No file is involved, so save() has nothing to do and the values go away with
 * the object.
 */
#include <cmath>
#include <map>

#include "platform/base/settings.h"

namespace rt {
namespace {

// Settings kept in memory only, for tests and for runs that must leave no trace.
class MemorySettings final : public Settings {
  public:
    int32_t getInt(std::string_view key, int32_t def) const override { return get(key, def); }
    float getFloat(std::string_view key, float def) const override { return get(key, def); }
    std::string getString(std::string_view key, std::string_view def) const override {
        // The default is turned into a std::string so that the lookup asks for the string type the
        // variant holds.
        return get(key, std::string(def));
    }
    bool hasKey(std::string_view key) const override { return values_.contains(key); }
    bool setInt(std::string_view key, int32_t value) override { return set(key, value); }
    bool setFloat(std::string_view key, float value) override {
        if (!std::isfinite(value)) return false;
        return set(key, value);
    }
    bool setString(std::string_view key, std::string_view value) override {
        return set(key, std::string(value));
    }
    void deleteAll() override { values_.clear(); }
    void save() override {}
    std::vector<Entry> entries() const override {
        std::vector<Entry> out;
        out.reserve(values_.size());
        for (const auto& [key, value] : values_) out.push_back({key, value});
        return out;
    }

  private:
    template <typename T>
    T get(std::string_view key, T def) const {
        const auto found = values_.find(key);
        if (found == values_.end()) return def;
        // Types are matched exactly, without conversion: an integer 3 read through getFloat()
        // gives the default, not 3.0.
        const T* value = std::get_if<T>(&found->second);
        return value ? *value : def;
    }
    bool set(std::string_view key, Value value) {
        // Overwriting may also change the type stored under the key.
        values_.insert_or_assign(std::string(key), std::move(value));
        return true;
    }

    // The transparent comparator lets lookups take a string_view without building a string, and
    // the map's order is what keeps entries() sorted.
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace

std::unique_ptr<Settings> makeMemorySettings() {
    return std::make_unique<MemorySettings>();
}

}  // namespace rt
