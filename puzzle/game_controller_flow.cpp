// The per-frame step, the clock, the quit dialog, the win panel, sharing and the ways out.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

#include "ads/ads_controller.h"
#include "platform/base/settings.h"
#include "platform/core/raycast.h"
#include "platform/core/runtime.h"
#include "platform/scene/camera.h"
#include "platform/scene/hit_area.h"
#include "platform/scene/object.h"
#include "platform/services/phone/phone.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "puzzle/game_controller.h"
#include "puzzle/tile.h"

#ifndef KOROKUJI_STORE_URL
// A fallback; an address defined by the build takes precedence.
#define KOROKUJI_STORE_URL ""
#endif

namespace play {

namespace {
constexpr int kClockMaxSecond = 999;
constexpr int kClockMaxHundredth = 99;
}  // namespace

void GameController::update() {
    clockStep();
    if (runtime().backPressed() && !held) switchQuitUI();

    // A press on empty space lets go of the selected tile.
    if (activeTileID != 0 && runtime().pointer().held && !runtime().pointerOverUi() &&
        !rt::raycast(runtime(), runtime().pointer().position, ~0u)) {
        if (activeTile)
            if (Tile* t = activeTile->get<Tile>()) t->SetNewZ(0, 0);
        // checkTiles gives up while a tile is selected, so the selection has to be dropped before
        // the check starts.
        setActive(0);
        startRoutine(checkTiles(0));
    }
    hintStep();
}

void GameController::clockStep() {
    if (!isCounting || held) return;
    time += runtime().time().delta;
    // msecond holds hundredths of a second: a time of 12.345 gives second 12 and msecond 34, shown
    // as 012.34.
    second = static_cast<int>(time);
    msecond = static_cast<int>(std::fmod(time * 100, 100));
    // The text has room for three digits of seconds, so the display stops at 999.99 while time
    // itself runs on.
    if (second >= 1000) {
        second = kClockMaxSecond;
        msecond = kClockMaxHundredth;
    }
    if (msecond != oldMSecond) {
        char text[16];
        std::snprintf(text, sizeof text, "%03d.%02d", second, msecond);
        if (timeText) timeText->text = text;
        oldMSecond = msecond;
    }
}

void GameController::switchQuitUI() {
    // Flipped together with the dialog: while it is true, checkTiles does not start LevelComplete.
    complete = !complete;
    if (QuitUI) QuitUI->setActive(!QuitUI->activeSelf());
}

// Invoked 1.5 seconds after LevelComplete, which has already copied the clock to the panel's own
// label, so the running display can be hidden here.
void GameController::ShowWInUI() {
    const bool randomMode = gameMode == progress::kRandomMode;
    show(StageSelectButton, !randomMode);
    show(NextStageButton, randomMode);
    show(timeTitleObj, false);
    show(timeTextObj, false);
    show(StageButton, false);
    show(HintButton, false);
    if (rt::Label* praise = labelOf(winText); praise && !winWords.empty())
        praise->text = winWords[static_cast<size_t>(
            runtime().random().range(0, static_cast<int>(winWords.size())))];
    // Set before the panel is switched on, so that it opens with its record lines filled in.
    showRecords();
    show(WinUI, true);
    show(WinEffects, true);
    runtime().audio().playOneShot(win, 1);
    if (rt::Image* backdrop = WinUI ? WinUI->get<rt::Image>() : nullptr)
        runtime().tweens().fade(*backdrop, 0.8f, 1);
    if (ads::AdsController* ads = ads::AdsController::instance()) {
        // The banner gives way to the rectangle here; leaveFor hides the rectangle and
        // CloseInterstitial brings the banner back.
        ads->Hide_Banner();
        ads->Show_Rect();
    }
}

// --- leaving ---------------------------------------------------------------------------------

// The way back: the select screen for the game's own stages, the context's scene otherwise.
void GameController::PushSelectButton() {
    leaveFor(context.wayBack, context.advertOnWayBack);
}
void GameController::PushTitleButton() {
    leaveFor("Title");
}
void GameController::PushNextButton() {
    leaveFor("Puzzle");
}

// Covers the screen with white for one second, then goes through CloseInterstitial, either
// directly or when an advert that was shown is closed. The scene name waits in nextScene because
// that later call takes no argument.
void GameController::leaveFor(const std::string& scene, bool offerAdvert) {
    if (ads::AdsController* ads = ads::AdsController::instance()) ads->Hide_Rect();
    show(whiteFade, true);
    nextScene = scene;
    auto faded = [this, offerAdvert] {
        ads::AdsController* ads = ads::AdsController::instance();
        // When an advert shows, its close calls CloseInterstitial.
        if (offerAdvert && ads && ads->Show_Interstitial2()) return;
        CloseInterstitial();
    };
    // Without a cover image the same second passes through invoke, so leaving does not depend on
    // the fade.
    if (rt::Image* cover = whiteFade ? whiteFade->get<rt::Image>() : nullptr)
        runtime().tweens().fade(*cover, 1, 1).setEase(rt::Ease::Linear).onComplete(faded);
    else
        invoke(1, faded, "Leave");
}

void GameController::CloseInterstitial() {
    if (ads::AdsController* ads = ads::AdsController::instance()) ads->Show_Banner();
    loadSceneNamed(nextScene);
}

void GameController::loadSceneNamed(const std::string& scene) {
    if (runtime().hasScene(scene)) {
        runtime().loadScene(scene);
    } else {
        std::cerr << "puzzle: there is no scene \"" << scene << "\" to go to; staying\n";
        // Lift the white cover again so that the player is not left before a blank screen.
        if (rt::Image* cover = whiteFade ? whiteFade->get<rt::Image>() : nullptr)
            runtime().tweens().fade(*cover, 0, 1).setEase(rt::Ease::Linear).onComplete([this] {
                // Switched off after the fade, as start() does, so the clear image does not stay
                // over the board.
                show(whiteFade, false);
            });
    }
}

void GameController::RestartLevel() {
    runtime().loadScene(runtime().activeSceneIndex());
}

void GameController::Go2Menu() {
    runtime().loadScene(0);
}

void GameController::Go2NextLevel() {
    const int next = runtime().activeSceneIndex() + 1;
    // Wraps to the first scene after the last: with five scenes, index 4 gives 5, which is out of
    // range and becomes 0.
    runtime().loadScene(next < runtime().sceneCount() ? next : 0);
}

void GameController::LoadTitleScene() {
    loadSceneNamed("Title");
}
void GameController::LoadSelectScene() {
    loadSceneNamed("Select");
}
void GameController::LoadPuzzleScene() {
    loadSceneNamed("Puzzle");
}

// --- sharing ---------------------------------------------------------------------------------

rt::Routine GameController::SaveScreenshot() {
    co_await rt::endOfFrame();  // the freshly shuffled board has been drawn
    rt::Phone* phone = runtime().service<rt::Phone>();
    // Becomes false without a phone service or when saving fails; PushShareButton then shares the
    // text with no picture.
    shotTaken_ = phone && phone->saveScreenshot(runtime().dataDir() / "screenshot.png");
}

// clock is put in as given, so the message carries the same digits as the label, such as 012.34.
std::string shareText(rt::Language language, const std::string& clock, const std::string& link) {
    // A build without a store page leaves the download line out.
    const bool jp = language == rt::Language::Japanese;
    const std::string download =
        link.empty() ? "" : (jp ? "\nダウンロード：" : "\nDownload：") + link + " ";
    if (jp)
        return "◆このパズルを[" + clock + "]秒でクリアできた！ \n\n【ころころくじらパズル】" +
               download + "\n\n#ころくじパズル #ころころくじら\n\n.";
    return "◆It took [" + clock + "] sec. \n\n【KOROKOROKUJIRA PUZZLE】" + download +
           "\n\n#korokujipuzzle #korokorokujira\n\n.";
}

std::string GameController::shareMessage() const {
    return shareText(runtime().language(), timeText ? timeText->text : "", KOROKUJI_STORE_URL);
}

void GameController::PushShareButton() {
    // The picture of this board, or none: a screenshot.png left by an earlier board is not it.
    if (rt::Phone* phone = runtime().service<rt::Phone>())
        phone->share(shotTaken_ ? runtime().dataDir() / "screenshot.png" : std::filesystem::path{},
                     shareMessage(), "");
}

// --- debug -----------------------------------------------------------------------------------

void GameController::PushDebugClear() {
    show(debugBtn, false);
    // Takes the path of a solved board without asking board_, so progress and best time are stored
    // under the usual conditions.
    LevelComplete();
}

void GameController::DebugShowStage() {
    // chooseStage reads this number after the reload, unless the context names a stage or the mode
    // is random. One past the last listed stage leads to the default stage.
    runtime().settings().setInt(progress::kStageNoKey, stageNo + 1);
    loadSceneNamed("Puzzle");
}

}  // namespace play
