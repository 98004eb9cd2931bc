/*
 * Reads the system's real time and local offset afresh on each call; the offset falls back to 0
 * when the local conversion fails.
 */
#include "platform/base/clock.h"

#include <chrono>
#include <ctime>

namespace rt {

int64_t SystemClock::utcMicros() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::localOffsetSeconds() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

}  // namespace rt
