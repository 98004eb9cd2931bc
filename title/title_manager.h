#pragma once
#include <array>
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/services/notifications/local_notifications.h"

namespace rt {
class Object;
}

namespace title {

// Runs the title screen: sends a new player to the opening story once, shows the logo in the
// device language, enables the mode buttons by the progress made, leaves for the chosen mode
// after a short exit animation, and keeps the reminder notifications (asking once, scheduling,
// clearing the tray).
class TitleManager : public rt::Cloneable<TitleManager, rt::Behaviour> {
  public:
    // Highest unlocked page (0-based) of mode 0 that opens mode 1, and of mode 1 that opens
    // mode 2: 20 and 5 completed pages.
    static constexpr int NUMOFUNLOCKPAGE1 = 20;
    static constexpr int NUMOFUNLOCKPAGE2 = 5;

    rt::Object* playButton1 = nullptr;
    rt::Object* playButton2 = nullptr;
    rt::Object* playButton3 = nullptr;
    rt::Object* whiteFade = nullptr;
    rt::Object* titleJP = nullptr;
    rt::Object* titleEN = nullptr;
    std::string push;
    std::string ISPLAYED = "ISPLAYED1";
    bool isPlayed = false;
    int unlockedPage1 = 0;
    int unlockedPage2 = 0;
    bool isNotificationAsked = false;
    // Reminder delays in seconds.
    double notificationTime_OneWeek = 7 * 86400.0;
    double notificationTime_TwoWeek = 14 * 86400.0;
    double notificationTime_OneMonth = 30 * 86400.0;
    std::array<std::string, 4> notificationMessageJp{
        "パズルでもいかがですか？", "クルっ！カチャ！気持ちいい〜", "パズルで色をとりもどそう！",
        "パズルでいやされてみませんか？"};
    std::array<std::string, 4> notificationMessageEn{
        "Play the game.", "Kuru! Katya! It feels good!", "Let's play the game.",
        "Now it\u2019s time for you to help them."};
    std::string privacyPolicyUrl;
    // A desktop asks no permission: the first request shows this panel instead, saying that
    // reminders are on and that the bell switch turns them off.
    rt::Object* reminderPanel = nullptr;
    rt::Object* reminderSwitch = nullptr;  // the bell; shown once the player has been asked
    std::string bellOn, bellOff;           // its pictures
    // The album of coloured pages (title/title_album.cpp): its button shows once a page of any
    // mode is in colour.
    rt::Object* albumButton = nullptr;

    void awake() override;
    void start() override;
    void onApplicationPause(bool paused) override;

    void PushStart1();
    void PushStart2();
    void PushStart3();
    void PushPrivacyPolicy();
    void LoadSelectScene();

    void askingNotification();
    void SetLocalNotifications();
    void ScheduleLocalNotification(const std::string& text, double delaySeconds);
    rt::NotificationContent PrepareNotificationContent(const std::string& text) const;
    // The bell: reminders off (pending ones dropped) or on again; remembered.
    void PushReminderSwitch();
    void CloseReminderPanel();
    void ShowAlbumButton();
    void PushAlbumButton();

  private:
    void PlayPush();
    void LoadHowToScene();
    void LoadPuzzleScene();
    void pushStart(int n);
    void loadOrStay(const std::string& scene);
    void showReminderSwitch();
    bool japanese() const;
    rt::LocalNotifications* notifications() const;
};

// The reminder switch, a setting of the game's own: 1 on (also when absent), 0 off.
inline constexpr const char* kReminderSwitchKey = "REMINDERSWITCH";

}  // namespace title
