#pragma once
#include <functional>
#include <memory>

#include "platform/base/settings.h"

namespace rt {

// A store opened on another thread while the program goes on (the window starts meanwhile).
// Every call waits until `open` has finished and then goes to the store it made, so nothing is
// read or written before the saved progress is there. Calls come from one thread, as for any
// store; `open` must not return null.
std::unique_ptr<Settings> openSettingsAside(std::function<std::unique_ptr<Settings>()> open);

}  // namespace rt
