/*
 * Runs the title screen: it opens the mode buttons the player has earned and leads from a pressed
 * button to the next scene. Awake picks the title for the language and may send the player to the
 * opening story, and start reads the stored progress. A press stores the mode, fades the buttons
 * and raises a white cover, and the scene is chosen when that fade ends. Scene changes after a
 * press go through loadOrStay, which restores the screen if the scene does not exist.
 */
#include "title/title_manager.h"

#include <iostream>

#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/services/phone/phone.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "progress/stored_bool.h"

namespace title {

namespace {

// A null object, or one without an image, is passed over, so callers need no check of their own.
void fadeImage(rt::Runtime& rt, rt::Object* o, float alpha, float seconds) {
    if (rt::Image* img = o ? o->get<rt::Image>() : nullptr)
        rt.tweens().fade(*img, alpha, seconds).setEase(rt::Ease::Linear);
}

}  // namespace

bool TitleManager::japanese() const {
    return runtime().language() == rt::Language::Japanese;
}

void TitleManager::awake() {
    // The utilities kit needs no start-up of its own here: its services are found when used.
    if (japanese()) {
        if (titleEN) titleEN->setActive(false);
    } else if (titleJP) {
        titleJP->setActive(false);
    }
    rt::Settings& store = runtime().settings();
    if (progress::readBool(store, progress::kShowOpeningKey, progress::kAbsentShowOpening)) {
        runtime().loadScene("Opening");  // takes effect after this step
        // Cleared as soon as the story is requested, so the next time the title wakes it stays on
        // the title.
        progress::storeBool(store, progress::kShowOpeningKey, false);
    }
    // The buttons' own images are clear; their child graphics show them.
    for (rt::Object* b : {playButton1, playButton2, playButton3})
        if (rt::Image* img = b ? b->get<rt::Image>() : nullptr) img->color.a = 0;
}

void TitleManager::start() {
    rt::Settings& store = runtime().settings();
    unlockedPage1 = store.getInt(progress::unlockedPageKey(0), progress::kAbsentUnlockedPage);
    unlockedPage2 = store.getInt(progress::unlockedPageKey(1), progress::kAbsentUnlockedPage);
    isNotificationAsked = progress::readBool(store, progress::kFlagNotificationKey,
                                             progress::kAbsentFlagNotification);
    ShowAlbumButton();

    if (whiteFade) {
        whiteFade->setActive(true);
        if (rt::Image* cover = whiteFade->get<rt::Image>())
            runtime().tweens().fade(*cover, 0, 1).setEase(rt::Ease::Linear).onComplete([this] {
                whiteFade->setActive(false);
                // The question waits until the cover is gone, and comes only to a player whose
                // first-mode page is at least 4 and who has not been asked before.
                if (unlockedPage1 > 3 && !isNotificationAsked) askingNotification();
            });
    }

    // The highest mode reached decides; the first test wins.
    bool second = false, third = false;
    // Reaching the second mode's threshold opens both later modes, whatever the first mode's page
    // is. Reaching only the first threshold opens the second mode, and reaching neither leaves
    // just the first button usable.
    if (unlockedPage2 >= NUMOFUNLOCKPAGE2) {
        second = third = true;
    } else if (unlockedPage1 >= NUMOFUNLOCKPAGE1) {
        second = true;
    }
    const bool enabled[] = {true, second, third};
    rt::Object* buttons[] = {playButton1, playButton2, playButton3};
    for (int i = 0; i < 3; ++i)
        if (rt::Button* b = buttons[i] ? buttons[i]->get<rt::Button>() : nullptr)
            b->interactable = enabled[i];

    // The notification service is started here only for players who were already asked; for the
    // others it is left untouched.
    if (isNotificationAsked) {
        if (rt::LocalNotifications* n = notifications()) {
            n->initialize();
            n->clearDelivered();
        }
    }
    showReminderSwitch();
}

void TitleManager::onApplicationPause(bool paused) {
    if (paused) SetLocalNotifications();
}

// --- mode buttons ----------------------------------------------------------------------------

void TitleManager::PushStart1() {
    pushStart(1);
}
void TitleManager::PushStart2() {
    pushStart(2);
}
void TitleManager::PushStart3() {
    pushStart(3);
}

// Buttons count from 1 and stored modes from 0, so button 2 stores mode 1. Only the first two
// modes have a how-to, so button 3 sets no played key and goes straight to the puzzle.
void TitleManager::pushStart(int n) {
    runtime().settings().setInt(progress::kGameModeKey, n - 1);
    if (n < 3) ISPLAYED = progress::isPlayedKey(n - 1);
    PlayPush();
    rt::Object* pressed = n == 1 ? playButton1 : n == 2 ? playButton2 : playButton3;
    // The pressed button grows while all three fade, itself included, within half a second; the
    // cover takes a full second, so this ends before the scene changes.
    if (pressed) runtime().tweens().scale(*pressed, rt::Vec3{1.5f, 1.5f, 1}, 0.5f);
    for (rt::Object* b : {playButton1, playButton2, playButton3}) {
        if (!b) continue;
        fadeImage(runtime(), b, 0, 0.5f);
        // The visible face goes with the clear image.
        if (rt::CanvasGroup* face = b->getInChildren<rt::CanvasGroup>())
            runtime().tweens().fade(*face, 0, 0.5f).setEase(rt::Ease::Linear);
    }
    if (whiteFade) {
        whiteFade->setActive(true);
        if (rt::Image* cover = whiteFade->get<rt::Image>())
            runtime().tweens().fade(*cover, 1, 1).setEase(rt::Ease::Linear).onComplete([this, n] {
                if (n < 3)
                    LoadHowToScene();
                else
                    LoadPuzzleScene();
            });
    }
    // Runs at once, without waiting for the fade.
    SetLocalNotifications();
}

void TitleManager::PlayPush() {
    if (!push.empty()) runtime().audio().playOneShot(push, 1);
}

// Needs ISPLAYED to hold the key that pushStart chose for this mode.
void TitleManager::LoadHowToScene() {
    rt::Settings& store = runtime().settings();
    isPlayed = progress::readBool(store, ISPLAYED, progress::kAbsentIsPlayed);
    if (isPlayed)
        LoadSelectScene();
    else
        loadOrStay("HowTo");
    // Written after the read above, so the first visit to a mode leads to the how-to and later
    // ones to the select scene.
    progress::storeBool(store, ISPLAYED, true);
}

void TitleManager::LoadSelectScene() {
    loadOrStay("Select");
}

void TitleManager::LoadPuzzleScene() {
    loadOrStay("Puzzle");
}

// Also used by the album button, which is why it resets all three mode buttons without knowing
// whether one was pressed.
void TitleManager::loadOrStay(const std::string& scene) {
    if (runtime().hasScene(scene)) {
        runtime().loadScene(scene);
        return;
    }
    std::cerr << "title: there is no scene \"" << scene << "\" to go to; staying\n";
    // Put the screen back as it was, so that the player is not left before a white page.
    for (rt::Object* b : {playButton1, playButton2, playButton3}) {
        if (!b) continue;
        // Undoes the growth and the faded faces. The buttons' own images stay clear, as awake made
        // them.
        b->setLocalScale({1, 1, 1});
        if (rt::CanvasGroup* face = b->getInChildren<rt::CanvasGroup>()) face->alpha = 1;
    }
    if (rt::Image* cover = whiteFade ? whiteFade->get<rt::Image>() : nullptr)
        runtime().tweens().fade(*cover, 0, 1).setEase(rt::Ease::Linear).onComplete([this] {
            whiteFade->setActive(false);
        });
}

void TitleManager::PushPrivacyPolicy() {
    rt::Phone* phone = runtime().service<rt::Phone>();
    // A phone service that is absent and one that fails to open the page end in the same message,
    // and the title stays as it is.
    if (!phone || !phone->openUrl(privacyPolicyUrl))
        std::cerr << "title: the privacy policy (" << privacyPolicyUrl << ") could not be opened\n";
}

}  // namespace title
