#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/scene/behaviour.h"

namespace rt {

// What one local notification shows.
struct NotificationContent {
    std::string title;
    std::string subtitle;
    std::string body;
    std::string categoryIdentifier;
    std::string smallIcon;  // resource names of the icons
    std::string largeIcon;
};

// The phone's local-notification service: notifications scheduled by the app and shown by the
// system at their time, whether the app runs then or not. Nothing is reported back.
class LocalNotifications {
  public:
    virtual ~LocalNotifications() = default;
    // Starts the service; a phone asks the player for permission the first time.
    virtual void initialize() = 0;
    // Schedules one notification `delaySeconds` from now; returns its identifier.
    virtual std::string schedule(double delaySeconds, const NotificationContent& content) = 0;
    // Every notification of the app that has not been shown yet is dropped.
    virtual void cancelAllPending() = 0;
    // Every notification of the app still in the tray is taken away.
    virtual void clearDelivered() = 0;
};

// Headless runs and tests: records what was asked and shows nothing. A notification counts as
// delivered (in the tray) once the runtime's clock has passed its time.
class NotificationRecorder final : public Cloneable<NotificationRecorder, Behaviour>,
                                   public LocalNotifications {
  public:
    struct Scheduled {
        std::string id;
        NotificationContent content;
        double delaySeconds;
        int64_t dueUtcMicros;
    };

    void initialize() override { ++initializations_; }
    std::string schedule(double delaySeconds, const NotificationContent& content) override;
    void cancelAllPending() override;
    void clearDelivered() override;

    int initializations() const { return initializations_; }
    int cancellations() const { return cancellations_; }
    int clearings() const { return clearings_; }
    // Not yet due, in the order scheduled.
    std::vector<Scheduled> pending() const;
    // Due and still in the tray.
    std::vector<Scheduled> delivered() const;
    // Every notification ever scheduled, cancelled ones included.
    const std::vector<Scheduled>& history() const { return history_; }

  private:
    std::vector<Scheduled> live_;  // pending or in the tray
    std::vector<Scheduled> history_;
    int initializations_ = 0, cancellations_ = 0, clearings_ = 0;
    int next_ = 1;
};

// Puts a recorder on a kept object "Notifications" and returns it.
NotificationRecorder& installNotificationRecorder(Runtime& runtime);

}  // namespace rt
