/*
 * Notifications live in memory, and their state is worked out from the runtime's clock, not
 * stored. One live list holds waiting and shown entries alike; each query or removal reads the
 * clock once and splits the list at that moment, so an entry turns from pending to delivered
 * without any code running. Cancelling and clearing shrink the live list alone and leave the
 * history as it was.
 */
#include <algorithm>
#include <cmath>

#include "platform/services/notifications/local_notifications.h"

namespace rt {

std::string NotificationRecorder::schedule(double delaySeconds,
                                           const NotificationContent& content) {
    const int64_t now = runtime().clock().utcMicros();
    // Seconds become whole microseconds by rounding: a delay of 1.5 adds 1500000 to the clock's
    // reading. A delay of zero counts as delivered straight away.
    Scheduled s{std::to_string(next_++), content, delaySeconds,
                now + static_cast<int64_t>(std::llround(delaySeconds * 1e6))};
    live_.push_back(s);
    history_.push_back(std::move(s));
    // The local s has been moved from by now, so the identifier comes from the live copy.
    return live_.back().id;
}

void NotificationRecorder::cancelAllPending() {
    ++cancellations_;
    const int64_t now = runtime().clock().utcMicros();
    // An entry due exactly now is no longer pending and stays; clearDelivered uses the opposite
    // test, so the two never overlap.
    std::erase_if(live_, [now](const Scheduled& s) { return s.dueUtcMicros > now; });
}

void NotificationRecorder::clearDelivered() {
    ++clearings_;
    const int64_t now = runtime().clock().utcMicros();
    std::erase_if(live_, [now](const Scheduled& s) { return s.dueUtcMicros <= now; });
}

std::vector<NotificationRecorder::Scheduled> NotificationRecorder::pending() const {
    const int64_t now = runtime().clock().utcMicros();
    std::vector<Scheduled> out;
    std::copy_if(live_.begin(), live_.end(), std::back_inserter(out),
                 [now](const Scheduled& s) { return s.dueUtcMicros > now; });
    return out;
}

std::vector<NotificationRecorder::Scheduled> NotificationRecorder::delivered() const {
    const int64_t now = runtime().clock().utcMicros();
    std::vector<Scheduled> out;
    std::copy_if(live_.begin(), live_.end(), std::back_inserter(out),
                 [now](const Scheduled& s) { return s.dueUtcMicros <= now; });
    return out;
}

NotificationRecorder& installNotificationRecorder(Runtime& runtime) {
    Object& o = runtime.create("Notifications");
    runtime.dontDestroyOnLoad(o);
    return o.add<NotificationRecorder>();
}

}  // namespace rt
