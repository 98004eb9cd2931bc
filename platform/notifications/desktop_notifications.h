#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/notifications/local_notifications.h"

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
// The destructor gives what was asked just before quitting `quitSeconds` in all to run, then
// stops the program running and says on `log` what was left undone, so quitting never hangs.
// Where the desktop has no per-user service manager, the service says so once on `log` and
// schedules nothing.
struct DesktopNotificationsConfig {
    std::filesystem::path idsFile;  // where the delivered notifications' ids are kept
    std::string unitPrefix = "korokuji-reminder";
    std::function<void(const std::string&)> log;  // default: standard error
    double commandSeconds = 10;
    double quitSeconds = 2;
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

  private:
    using Job = std::function<void()>;
    void post(Job job);
    void work();
    bool available();  // worker thread only
    // Runs a program, stopping it when it runs too long or quitting runs out of time.
    int run(const std::vector<std::string>& args);
    bool outOfQuitTime();
    void say(const std::string& line);
    void runSchedule(const std::string& unit, double delaySeconds,
                     const NotificationContent& content);
    void runClear();

    DesktopNotificationsConfig config_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::chrono::steady_clock::time_point quitBy_;  // once stopping
    int next_ = 0;
    std::optional<bool> available_;  // worker thread only
    std::string gdbus_;              // worker thread only: the full path of gdbus
    std::thread worker_;
};

// Puts the desktop service on a kept object "Notifications" and returns it.
DesktopNotifications& installDesktopNotifications(Runtime& runtime,
                                                  DesktopNotificationsConfig config);

// The text of a GVariant string literal holding `s` ('...' with \ and ' escaped), as
// `gdbus call` parses its arguments.
std::string gvariantString(const std::string& s);

}  // namespace rt
