// The title screen's reminder notifications: asking once, replacing the pending set, the content
// of one reminder, and the desktop's stand-in for a permission prompt (a panel and a switch).
#include <algorithm>

#include "platform/base/random.h"
#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "progress/stored_bool.h"
#include "title/title_manager.h"

namespace title {

namespace {

// An absent key reads as true, so reminders count as on until the bell has stored false.
bool remindersOn(const rt::Settings& store) {
    return progress::readBool(store, kReminderSwitchKey, true);
}

}  // namespace

// Callers test the result for null before using it, and do without reminders when there is none.
rt::LocalNotifications* TitleManager::notifications() const {
    return runtime().service<rt::LocalNotifications>();
}

// Runs once: the flag is set in memory and in the settings before anything else, so a repeated
// call returns at once. It must also be set before showReminderSwitch, which shows the bell by it.
void TitleManager::askingNotification() {
    if (isNotificationAsked) return;
    isNotificationAsked = true;
    progress::storeBool(runtime().settings(), progress::kFlagNotificationKey, true);
    // Starting the service is the request for permission; a desktop has no prompt, so the
    // player is told instead that reminders are on and where to switch them off.
    if (rt::LocalNotifications* n = notifications()) n->initialize();
    if (reminderPanel) reminderPanel->setActive(true);
    showReminderSwitch();
}

// Replaces the whole pending set instead of adding to it, so repeated calls never pile up
// reminders. Cancelling comes before the test of the switch, so that a call with reminders off
// still leaves none pending.
void TitleManager::SetLocalNotifications() {
    if (!isNotificationAsked) return;
    rt::LocalNotifications* n = notifications();
    if (!n) return;
    n->cancelAllPending();
    if (!remindersOn(runtime().settings())) return;
    const auto& texts = japanese() ? notificationMessageJp : notificationMessageEn;
    // Each delay draws its own text, so two of the three reminders may say the same. The shortest
    // delay, 7 days, is passed on as 604800 seconds.
    for (double delay :
         {notificationTime_OneWeek, notificationTime_TwoWeek, notificationTime_OneMonth}) {
        const int i = runtime().random().range(0, static_cast<int>(texts.size()));
        ScheduleLocalNotification(texts[static_cast<size_t>(i)], delay);
    }
}

void TitleManager::ScheduleLocalNotification(const std::string& text, double delaySeconds) {
    if (rt::LocalNotifications* n = notifications())
        n->schedule(delaySeconds, PrepareNotificationContent(text));
}

rt::NotificationContent TitleManager::PrepareNotificationContent(const std::string& text) const {
    rt::NotificationContent c;
    if (japanese()) {
        c.title = "ころころくじらパズル";
        c.subtitle = "ころころくじらからのお知らせ";
    } else {
        c.title = "KoroKoroKujira PUZZLE";
        c.subtitle = "Information from KoroKoroKujira";
    }
    c.body = text;
    c.categoryIdentifier = "notification.category.quillmoor";
    c.smallIcon = "ic_stat_notification_icon_mono2";
    c.largeIcon = "notification_icon_color";
    return c;
}

void TitleManager::PushReminderSwitch() {
    PlayPush();
    rt::Settings& store = runtime().settings();
    // The new state is the opposite of the stored one. It has to be stored before
    // SetLocalNotifications runs, because that reads the switch back and would schedule nothing
    // while it still said off.
    const bool on = !remindersOn(store);
    progress::storeBool(store, kReminderSwitchKey, on);
    if (on) {
        SetLocalNotifications();
    } else if (rt::LocalNotifications* n = notifications()) {
        n->cancelAllPending();
    }
    showReminderSwitch();
}

void TitleManager::CloseReminderPanel() {
    PlayPush();
    if (reminderPanel) reminderPanel->setActive(false);
}

void TitleManager::showReminderSwitch() {
    if (!reminderSwitch) return;
    // The bell appears only once the player has been asked. Its picture belongs to its first
    // child, so the order of the button's children matters here.
    reminderSwitch->setActive(isNotificationAsked);
    const bool on = remindersOn(runtime().settings());
    if (rt::Object* icon = reminderSwitch->child(0))
        if (rt::Image* img = icon->get<rt::Image>()) img->picture = on ? bellOn : bellOff;
}

}  // namespace title
