#pragma once
#include <string_view>

#include "platform/base/settings.h"

namespace progress {

// A boolean kept as the integer 1 (true) or 0 (false). Returns false when the store
// refused the write.
bool storeBool(rt::Settings& settings, std::string_view key, bool value);

// True exactly when the stored integer is 1; any other stored integer (2, -1, ...) reads as
// false. An absent key reads as `def`.
bool readBool(const rt::Settings& settings, std::string_view key, bool def);

}  // namespace progress
