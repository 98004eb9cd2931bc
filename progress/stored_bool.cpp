/*
 * Maps booleans onto integer settings; the default takes the same 1-or-0 form before the
 * comparison.
 */
#include "progress/stored_bool.h"

namespace progress {

bool storeBool(rt::Settings& settings, std::string_view key, bool value) {
    return settings.setInt(key, value ? 1 : 0);
}

bool readBool(const rt::Settings& settings, std::string_view key, bool def) {
    return settings.getInt(key, def ? 1 : 0) == 1;
}

}  // namespace progress
