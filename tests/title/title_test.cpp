// The title screen: the first start, the mode buttons and where they lead, the logos by
// language, the privacy policy, and the reminders.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/ui/ui.h"
#include "title_world.h"

namespace {

// Whether mode button n, from 1 to 3, accepts presses. This reads the flag itself, not the look of
// the button.
bool enabled(const TitleWorld& w, int n) {
    return w.at("Canvas/playButton" + std::to_string(n))->get<rt::Button>()->interactable;
}

TEST(Title, AFreshInstallSeesTheOpeningOnceThenStaysOnTheTitle) {
    TitleWorld w;
    w.load("Title");
    w.run("frames 1");
    EXPECT_EQ(w.scene(), "Opening");
    // setting() answers -99 for a missing key, so 0 proves that the flag was really written. It is
    // already stored when the opening starts, so leaving the story early does not bring it back.
    EXPECT_EQ(w.setting("SHOWOPENING"), 0);
    w.load("Title");
    w.wait(3);
    EXPECT_EQ(w.scene(), "Title");
}

TEST(Title, ModeButtonsOpenByTheHighestModeReached) {
    struct Case {
        int page1, page2;
        bool second, third;
    };
    // The second mode opens at page 20 of the first mode or once the second mode itself has
    // reached page 5; the third looks at the second mode's progress alone. So 0/5 opens both,
    // while 25/4 opens the second and leaves the third locked one page short.
    const Case cases[] = {
        {0, 0, false, false}, {19, 0, false, false}, {20, 0, true, false},
        {0, 5, true, true},   {19, 5, true, true},   {25, 4, true, false},
    };
    for (const Case& c : cases) {
        // A new world for each case, so that stored progress from one cannot unlock a button in
        // the next.
        TitleWorld w;
        w.returning();
        w.store->setInt("UNLOCKEDPAGE1", c.page1);
        w.store->setInt("UNLOCKEDPAGE2", c.page2);
        w.load("Title");
        w.run("frames 1");
        SCOPED_TRACE(std::to_string(c.page1) + "/" + std::to_string(c.page2));
        EXPECT_TRUE(enabled(w, 1));
        EXPECT_EQ(enabled(w, 2), c.second);
        EXPECT_EQ(enabled(w, 3), c.third);
        // The button images are clear; the face shows the state, locked ones with a lock.
        EXPECT_EQ(w.at("Canvas/playButton2")->get<rt::Image>()->color.a, 0);
        EXPECT_EQ(w.at("Canvas/playButton2/Face/Lock")->activeSelf(), !c.second);
    }
}

TEST(Title, ALockedModeButtonDoesNothing) {
    TitleWorld w;
    w.returning();
    // 19 is the last value that keeps the second mode locked.
    w.store->setInt("UNLOCKEDPAGE1", 19);
    w.load("Title");
    w.wait(2.5);  // the splash has gone
    w.click("Canvas/playButton2");
    // Longer than the fade that follows an accepted press, so a scene change would have happened
    // by now.
    w.wait(1.5);
    EXPECT_EQ(w.scene(), "Title");
    // The mode is stored at the press itself, so a missing key shows that the handler did not run
    // at all, not merely that the scene stayed.
    EXPECT_FALSE(w.store->hasKey("GAMEMODE"));
}

TEST(Title, ModesLeadToTheHowToFirstThenToTheSelectScreenAndTheThirdAlwaysToThePuzzle) {
    TitleWorld w;
    w.returning();
    // 5 opens all three buttons.
    w.store->setInt("UNLOCKEDPAGE2", 5);
    // Starts on another mode than the one pressed first; otherwise the check for 0 could pass on
    // the old value.
    w.store->setInt("GAMEMODE", 1);
    w.load("Title");
    w.wait(2.5);

    w.click("Canvas/playButton1");
    EXPECT_EQ(w.setting("GAMEMODE"), 0) << "stored at the press, before the fade";
    EXPECT_TRUE(w.at("Canvas/whiteFade")->activeSelf());
    EXPECT_LT(w.at("Canvas/whiteFade")->get<rt::Image>()->color.a, 0.1f);
    w.wait(0.5);
    EXPECT_EQ(w.scene(), "Title") << "still fading out";
    // Half a second into the fade the pressed button has grown to one and a half times its size.
    EXPECT_NEAR(w.at("Canvas/playButton1")->localScale().x, 1.5f, 1e-4);
    w.wait(0.6);
    EXPECT_EQ(w.scene(), "HowTo");
    EXPECT_EQ(w.setting("ISPLAYED1"), 1);

    // Plays one whole visit to the title: load, wait out the fade-in, press mode n, wait out the
    // fade-out. On return the scene the press leads to is already active.
    auto pressOnTitle = [&w](int n) {
        w.load("Title");
        w.wait(1.1);  // fade-in; the splash is gone for good
        w.click("Canvas/playButton" + std::to_string(n));
        w.wait(1.1);
    };
    pressOnTitle(1);
    EXPECT_EQ(w.scene(), "Select");
    pressOnTitle(2);
    EXPECT_EQ(w.scene(), "HowTo") << "the second mode has its own flag";
    EXPECT_EQ(w.setting("GAMEMODE"), 1);
    EXPECT_EQ(w.setting("ISPLAYED2"), 1);
    pressOnTitle(2);
    EXPECT_EQ(w.scene(), "Select");

    // Clears both flags before the third mode is pressed. If that mode consulted either one, it
    // would open the how-to screen instead of the puzzle, or set the flag to 1.
    w.store->setInt("ISPLAYED1", 0);
    w.store->setInt("ISPLAYED2", 0);
    pressOnTitle(3);
    EXPECT_EQ(w.scene(), "Puzzle");
    EXPECT_EQ(w.setting("GAMEMODE"), 2);
    EXPECT_EQ(w.setting("ISPLAYED1"), 0);
    EXPECT_EQ(w.setting("ISPLAYED2"), 0);
    EXPECT_FALSE(w.store->hasKey("ISPLAYED3"));
    // Five presses were made: the direct click and four calls of pressOnTitle. Fades and scene
    // loads must add no sound of their own.
    const auto sounds = w.backend.sounds();
    EXPECT_TRUE(std::all_of(sounds.begin(), sounds.end(),
                            [](const auto& s) { return s.clip == "Sound/push" && s.volume == 1; }));
    EXPECT_EQ(sounds.size(), 5u);  // one push a press
}

TEST(Title, WithoutASelectScreenTheTitleComesBack) {
    // A game without "Select" yet: the press ends on the title again, the buttons restored.
    std::unique_ptr<rt::Settings> store = rt::makeMemorySettings();
    rt::HeadlessBackend backend;
    rt::Runtime runtime(backend, *store, 1);
    title::registerTitleScene(runtime);
    title::registerHowToScene(runtime);
    // These two settings steer the press: the first keeps the title from leaving for the opening,
    // which is not registered here, and the second skips the how-to screen so that the press asks
    // for the select screen directly.
    store->setInt("SHOWOPENING", 0);
    store->setInt("ISPLAYED1", 1);
    std::ostringstream out;
    rt::ScriptRunner runner(runtime, backend, out);
    runner.execute("scene Title");
    runner.execute("wait 2.5");
    runner.execute("click Canvas/playButton1");
    // Covers the fade-out, the failed change of scene and the title's return with its own fade-in.
    runner.execute("wait 2.5");
    EXPECT_EQ(runtime.activeScene(), "Title");
    // The press left a white cover, an enlarged button and a changed face behind; each has to be
    // back at its starting value, or the title could not be used again.
    EXPECT_FALSE(runtime.findPath("Canvas/whiteFade")->activeSelf());
    EXPECT_NEAR(runtime.findPath("Canvas/playButton1")->localScale().x, 1, 1e-5);
    EXPECT_EQ(runtime.findPath("Canvas/playButton1/Face")->get<rt::CanvasGroup>()->alpha, 1);
}

TEST(Title, LogosFollowTheDeviceLanguage) {
    for (rt::Language l : {rt::Language::Japanese, rt::Language::English}) {
        TitleWorld w(l);
        w.returning();
        w.load("Title");
        const bool jp = l == rt::Language::Japanese;
        EXPECT_EQ(w.at("Canvas/titleJP")->activeSelf(), jp);
        EXPECT_EQ(w.at("Canvas/titleEN")->activeSelf(), !jp);
        // The name is the drawn logotype of its language, on the title and on the splash,
        // never set in the interface font.
        const std::string logotype = jp ? "Title/logoJP" : "Title/logoEN";
        // Looks inside the logo of the current language. The label searches below cover its
        // children too, so a name typed as text would be found wherever it sits.
        const rt::Object& shown = *w.at(jp ? "Canvas/titleJP" : "Canvas/titleEN");
        EXPECT_EQ(shown.find(jp ? "titleJPType" : "titleENType")->get<rt::Image>()->picture,
                  logotype);
        EXPECT_EQ(shown.getInChildren<rt::Label>(), nullptr);
        EXPECT_EQ(w.at("Splash/SplashName")->get<rt::Image>()->picture, logotype);
        EXPECT_EQ(w.at("Splash")->getInChildren<rt::Label>(), nullptr);
    }
}

TEST(Title, ThePrivacyButtonOpensTheConfiguredPageAndStaysAndWithoutOneIsHidden) {
    TitleWorld w;
    w.returning();
    w.load("Title");
    w.wait(2.5);
    const std::string page = KOROKUJI_PRIVACY_POLICY_URL;
    // The address is set at build time, so one build checks one of the two cases: without an
    // address the button must be hidden and there is nothing more to press.
    ASSERT_EQ(w.at("Canvas/PrivacyPolicyButton")->activeSelf(), !page.empty());
    if (page.empty()) return;
    w.click("Canvas/PrivacyPolicyButton");
    w.wait(1);
    // Comparing the whole list also rules out a page opened twice.
    EXPECT_EQ(w.phone.openedUrls(), (std::vector<std::string>{KOROKUJI_PRIVACY_POLICY_URL}));
    EXPECT_EQ(w.scene(), "Title");
}

// --- reminders -------------------------------------------------------------------------------

constexpr int64_t kDay = 86'400'000'000;

// Pages count from zero here, so a stored 3 means four open pages and a stored 4 means the fifth
// is open.
TEST(Reminders, AreAskedForOnceWhenTheFifthPageOfTheFirstModeIsOpen) {
    TitleWorld w;
    w.returning();
    w.store->setInt("UNLOCKEDPAGE1", 3);
    w.load("Title");
    w.wait(1.5);
    EXPECT_FALSE(w.store->hasKey("FLAGNOTIFICATION"));
    // No initialization yet: starting the reminder service is part of asking the player, so it has
    // to wait until the question is due.
    EXPECT_EQ(w.reminders->initializations(), 0);
    w.click("Canvas/playButton1");
    w.wait(1.1);
    EXPECT_TRUE(w.reminders->history().empty()) << "nothing is scheduled before asking";

    w.store->setInt("UNLOCKEDPAGE1", 4);
    w.load("Title");
    // 0.9 s and then 1.1 s after loading bracket the end of the one-second fade-in.
    w.wait(0.9);
    EXPECT_FALSE(w.store->hasKey("FLAGNOTIFICATION")) << "asked when the fade-in ends";
    w.wait(0.2);
    EXPECT_EQ(w.setting("FLAGNOTIFICATION"), 1);
    EXPECT_EQ(w.reminders->initializations(), 1);
    EXPECT_TRUE(w.at("Canvas/ReminderPanel")->activeSelf());
    EXPECT_TRUE(w.at("Canvas/ReminderSwitch")->activeSelf());
    w.click("Canvas/ReminderPanel/ReminderCard/ReminderOKButton");
    EXPECT_FALSE(w.at("Canvas/ReminderPanel")->activeSelf());

    // On a later start the stored flag replaces the question. The service is still initialized a
    // second time, and that is when delivered reminders are cleared.
    w.load("Title");
    w.wait(1.5);
    EXPECT_FALSE(w.at("Canvas/ReminderPanel")->activeSelf()) << "never asked again";
    EXPECT_EQ(w.reminders->initializations(), 2) << "started again to clear the tray";
    EXPECT_EQ(w.reminders->clearings(), 1);
}

TEST(Reminders, TwoPressesLeaveThreeRemindersDueAfterTheSecond) {
    TitleWorld w;
    w.returning();
    w.store->setInt("FLAGNOTIFICATION", 1);
    w.store->setInt("ISPLAYED1", 1);
    for (int press = 0; press < 2; ++press) {
        w.load("Title");
        w.wait(2.5);
        // The clock moves when the test advances it, not during waits, which is why the due times
        // below can be compared exactly.
        w.clock.advance(kDay);
        w.click("Canvas/playButton1");
        w.wait(1.1);
    }
    const auto pending = w.reminders->pending();
    ASSERT_EQ(pending.size(), 3u);
    // Two presses, each a day after the last, put the second at start plus two days. Reminders
    // counted from the first press would be due a day too early.
    const int64_t pressed = TitleWorld::kStart + 2 * kDay;
    EXPECT_EQ(pending[0].dueUtcMicros, pressed + 7 * kDay);
    EXPECT_EQ(pending[1].dueUtcMicros, pressed + 14 * kDay);
    EXPECT_EQ(pending[2].dueUtcMicros, pressed + 30 * kDay);
    // Each press schedules three, six in all, yet three are pending: the second press replaced the
    // first set instead of adding to it.
    EXPECT_EQ(w.reminders->history().size(), 6u);
    // Which body a reminder carries is left open; the test accepts one of these four.
    const std::set<std::string> english{"Play the game.", "Kuru! Katya! It feels good!",
                                        "Let's play the game.",
                                        "Now it\u2019s time for you to help them."};
    for (const auto& r : pending) {
        EXPECT_EQ(r.content.title, "KoroKoroKujira PUZZLE");
        EXPECT_EQ(r.content.subtitle, "Information from KoroKoroKujira");
        EXPECT_TRUE(english.count(r.content.body)) << r.content.body;
        EXPECT_EQ(r.content.categoryIdentifier, "notification.category.quillmoor");
        EXPECT_EQ(r.content.smallIcon, "ic_stat_notification_icon_mono2");
        EXPECT_EQ(r.content.largeIcon, "notification_icon_color");
    }

    // Seven days on, the first has reached the tray; the next title start clears it.
    w.clock.advance(8 * kDay);
    EXPECT_EQ(w.reminders->delivered().size(), 1u);
    w.load("Title");
    w.wait(0.1);
    EXPECT_TRUE(w.reminders->delivered().empty());
    EXPECT_EQ(w.reminders->pending().size(), 2u) << "pending ones stay";
}

// Going to the background cancels the old set and schedules a new one while the title is active.
// Coming back, or losing focus alone, must not.
TEST(Reminders, APauseOnTheTitleReschedulesAndAPauseElsewhereDoesNot) {
    TitleWorld w(rt::Language::Japanese);
    w.returning();
    w.store->setInt("FLAGNOTIFICATION", 1);
    w.load("Title");
    w.wait(2.5);
    w.run("app background");
    EXPECT_EQ(w.reminders->pending().size(), 3u);
    EXPECT_EQ(w.reminders->cancellations(), 1);
    const std::set<std::string> japanese{"パズルでもいかがですか？", "クルっ！カチャ！気持ちいい〜",
                                         "パズルで色をとりもどそう！",
                                         "パズルでいやされてみませんか？"};
    for (const auto& r : w.reminders->pending()) {
        EXPECT_EQ(r.content.title, "ころころくじらパズル");
        EXPECT_EQ(r.content.subtitle, "ころころくじらからのお知らせ");
        EXPECT_TRUE(japanese.count(r.content.body)) << r.content.body;
    }
    w.run("app foreground");
    w.run("app focus-lost");  // focus alone is not the background
    w.run("app focus-gained");
    // Checks the history, not the pending list: scheduling again would replace three reminders
    // with three others and leave the pending count unchanged.
    EXPECT_EQ(w.reminders->history().size(), 3u);

    // Past the title the same background event must neither schedule nor cancel, so both counters
    // keep their earlier values.
    w.load("Puzzle");
    w.run("app background");
    w.run("app foreground");
    EXPECT_EQ(w.reminders->history().size(), 3u);
    EXPECT_EQ(w.reminders->cancellations(), 1);
}

TEST(Reminders, TheBellSwitchesThemOffAndOnAgainAndIsRemembered) {
    TitleWorld w;
    w.returning();
    w.store->setInt("FLAGNOTIFICATION", 1);
    w.load("Title");
    w.wait(2.5);
    w.run("app background");
    w.run("app foreground");
    // Makes sure there is something to cancel, otherwise the empty list after the press would
    // prove nothing.
    ASSERT_EQ(w.reminders->pending().size(), 3u);
    w.click("Canvas/ReminderSwitch");
    EXPECT_TRUE(w.reminders->pending().empty());
    EXPECT_EQ(w.setting("REMINDERSWITCH"), 0);
    EXPECT_EQ(w.at("Canvas/ReminderSwitch/ReminderSwitchIcon")->get<rt::Image>()->picture,
              "Title/bellOff");

    // Loading the title again rebuilds the bell from the stored setting, which has to win over the
    // pause that would normally schedule a new set.
    w.load("Title");
    w.wait(1.5);
    w.run("app background");
    EXPECT_TRUE(w.reminders->pending().empty()) << "off stays off";
    w.run("app foreground");
    // Switching on schedules at once, without waiting for the next pause or press.
    w.click("Canvas/ReminderSwitch");
    EXPECT_EQ(w.reminders->pending().size(), 3u);
    EXPECT_EQ(w.setting("REMINDERSWITCH"), 1);
}

}  // namespace
