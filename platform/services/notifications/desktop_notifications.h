#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/notifications/local_notifications.h"

namespace rt {

// Reminders on a Linux desktop. Each notification is a transient timer of the player's own
// service manager (`systemd-run --user --on-active=`), so it fires on its day whether the game
// runs then or not; the timer's service sends it to the desktop's notification server over the
// session bus (`gdbus call ... org.freedesktop.Notifications.Notify`) and appends the id the
// server answers to `idsFile`. Every timer is named `unitPrefix`-..., so cancelling stops
// exactly the game's timers; clearing closes the notifications listed in `idsFile`.
//
// The programs run on a worker thread, one after another in the order asked, each with its own
// argument list and never through a shell; the main loop never waits for them. A program that
// runs longer than `commandSeconds` (a notification server that does not answer) is stopped.
// What was asked just before quitting gets `quitSeconds` in all to run (waited for by the
// destructor, or by finishReminderCommands() once the window has gone), then the program
// running is stopped and `log` hears what was left undone, so quitting never hangs.
// Where the desktop has no per-user service manager, the service says so once on `log` and
// schedules nothing.
struct DesktopNotificationsConfig {
    std::filesystem::path idsFile;  // where the delivered notifications' ids are kept
    std::string unitPrefix = "korokuji-reminder";
    std::function<void(const std::string&)> log;  // default: standard error
    double commandSeconds = 10;
    double quitSeconds = 2;
    // Destroying the service leaves what is queued to finishReminderCommands() instead of
    // waiting for it there.
    bool finishAfterQuit = false;
};

class DesktopNotifications final : public Behaviour, public LocalNotifications {
  public:
    explicit DesktopNotifications(DesktopNotificationsConfig config);
    ~DesktopNotifications() override;
    // A copy is a new service with the same settings.
    std::unique_ptr<Component> clone() const override;

    void initialize() override;
    std::string schedule(double delaySeconds, const NotificationContent& content) override;
    void cancelAllPending() override;
    void clearDelivered() override;

    // Waits until everything asked so far has run (tests).
    void flush();

    // The queue of commands and the thread that runs them, shared so that at quitting they can
    // be left to finish after the service, and the window, have gone.
    struct Worker;

  private:
    DesktopNotificationsConfig config_;
    std::shared_ptr<Worker> worker_;
    int next_ = 0;
};

// Services made with `finishAfterQuit` leave the commands still queued when they are destroyed
// to finish here: the game calls this once its window has closed, and it waits for them (at
// most each service's `quitSeconds`).
void finishReminderCommands();

// Puts the desktop service on a kept object "Notifications" and returns it.
DesktopNotifications& installDesktopNotifications(Runtime& runtime,
                                                  DesktopNotificationsConfig config);

// The text of a GVariant string literal holding `s` ('...' with \ and ' escaped), as
// `gdbus call` parses its arguments.
std::string gvariantString(const std::string& s);

}  // namespace rt
