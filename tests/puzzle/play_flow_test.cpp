// The clock, the quit dialog, the ways out of the scene, sharing and the debug controls.
#include <gtest/gtest.h>

#include <cstdlib>

#include "fake_ads.h"
#include "puzzle_world.h"

namespace {

// Starts play on a list of two equal 3 by 3 stages. Select is registered as a second scene so that
// the ways out have somewhere to go; Title is left unregistered, which one of the tests relies on.
struct Playing : PuzzleWorld {
    explicit Playing(int mode = 1) {
        useStageList("33111111111\n33111111111\n");
        runtime.registerScene("Select", [](rt::Runtime& rt) { rt.create("SelectManager"); });
        runUntilPlay(mode, 0);
    }
    // Ticks the runtime with a step of the test's choosing, so that clock values can be worked out
    // by hand.
    void tickFor(double dt, int n) {
        for (int i = 0; i < n; ++i) runtime.tick(dt);
    }
};

TEST(Clock, KeepsTheSceneTextUntilPlayStarts) {
    PuzzleWorld w;
    w.useStageList("33111111111\n");
    w.load(1, 0);
    // Play starts about three seconds after loading, so 2.9 seconds stop just short of it.
    w.run(2.9);
    EXPECT_FALSE(w.gc().isCounting);
    EXPECT_EQ(w.labelText("Canvas/timeTextObj"), "000.00");
}

TEST(Clock, ShowsSecondsAndHundredthsAndStopsAt999_99) {
    Playing w;
    EXPECT_EQ(w.gc().time, 0);
    // 119 steps of 0.5 make 59.5 seconds. The display counts on in seconds without turning to
    // minutes, and it pads them to three digits.
    w.tickFor(0.5, 119);
    EXPECT_EQ(w.labelText("Canvas/timeTextObj"), "059.50");
    w.tickFor(0.25, 1);
    EXPECT_EQ(w.labelText("Canvas/timeTextObj"), "059.75");
    // 59.75 + 941 is 1000.75, which is past the limit, so the label has to stay at its highest
    // value instead of growing or wrapping round.
    w.tickFor(1.0, 941);
    EXPECT_EQ(w.labelText("Canvas/timeTextObj"), "999.99");
    w.tickFor(0.37, 3);
    EXPECT_EQ(w.labelText("Canvas/timeTextObj"), "999.99");
}

TEST(Clock, RewritesTheLabelOnlyWhenTheHundredthsChange) {
    Playing w;
    w.tickFor(0.5, 3);
    rt::Label& label = *w.object("Canvas/timeTextObj")->get<rt::Label>();
    EXPECT_EQ(label.text, "001.50");
    // A foreign text shows whether the label is written. Two steps of 0.001 take the time from 1.5
    // to 1.502, still 150 hundredths, so the text must survive; another 0.01 gives 1.512, and the
    // label is written again as 001.51.
    label.text = "untouched";
    w.tickFor(0.001, 2);
    EXPECT_EQ(label.text, "untouched");
    w.tickFor(0.01, 1);
    EXPECT_EQ(label.text, "001.51");
}

TEST(QuitDialog, BackKeyOpensAndClosesItWhileTheClockRuns) {
    Playing w;
    w.backend.backKey();
    w.frames(1);
    EXPECT_TRUE(w.object("Canvas/QuitUI")->activeSelf());
    // The open dialog blocks the tiles through the same flag that marks a solved board, so
    // complete being true does not by itself mean that the board was solved.
    EXPECT_TRUE(w.gc().complete) << "tiles are blocked";
    const double before = w.gc().time;
    w.run(1);
    EXPECT_GT(w.gc().time, before + 0.9) << "the clock keeps running";
    w.backend.backKey();
    w.frames(1);
    EXPECT_FALSE(w.object("Canvas/QuitUI")->activeSelf());
    EXPECT_FALSE(w.gc().complete);
}

TEST(QuitDialog, AfterSolvingItInvertsCompleteButTilesStayBlocked) {
    Playing w;
    w.gc().LevelComplete();
    // The flag is true after the clear, so opening the dialog flips it to false. The tap below
    // then shows that a solved board holds its tiles by more than this flag.
    w.backend.backKey();
    w.frames(1);
    EXPECT_FALSE(w.gc().complete);
    play::Tile& t = PuzzleWorld::tileOf(w.gc().Tiles[0]);
    const int before = t.quarterTurns();
    w.tap(*w.gc().Tiles[0]);
    EXPECT_EQ(t.quarterTurns(), before);
}

TEST(QuitDialog, ItsButtonsLeaveOrCarryOn) {
    Playing w;
    w.gc().switchQuitUI();
    // The handler is called directly, which tests what the button is wired to without depending on
    // pointer input.
    w.gc().QuitUI->find("QuitPanel/QuitNoButton")->get<rt::Button>()->onClick();
    EXPECT_FALSE(w.object("Canvas/QuitUI")->activeSelf());
    w.gc().switchQuitUI();
    w.gc().QuitUI->find("QuitPanel/QuitYesButton")->get<rt::Button>()->onClick();
    EXPECT_EQ(w.gc().nextScene, "Select");
}

TEST(Leaving, WithoutAnAdsControllerTheSceneChangesRightAfterTheWhiteFade) {
    Playing w;
    w.gc().PushSelectButton();
    EXPECT_TRUE(w.object("Canvas/whiteFade")->activeSelf());
    w.run(0.5);
    // Halfway through a fade of one second the cover is half opaque; the tolerance allows for the
    // length of a frame.
    EXPECT_NEAR(w.object("Canvas/whiteFade")->get<rt::Image>()->color.a, 0.5f, 0.03f);
    // 0.5 + 0.52 seconds reach just past the end of the fade. The scene change takes effect on a
    // following frame, hence the extra one.
    w.run(0.52);
    w.frames(1);
    EXPECT_EQ(w.runtime.activeScene(), "Select");
}

TEST(Leaving, WithAnInterstitialShownTheSceneChangesOnlyWhenItCloses) {
    FakeAds ads;
    ads.interstitialShown = true;
    Playing w;
    w.gc().PushSelectButton();
    EXPECT_EQ(ads.calls, std::vector<std::string>{"Hide_Rect"});
    // Three seconds are far more than the fade needs, so the scene is still here because it waits
    // for the interstitial to be closed.
    w.run(3);
    EXPECT_EQ(w.runtime.activeScene(), "Puzzle");
    EXPECT_EQ(ads.calls.back(), "Show_Interstitial2");
    w.gc().CloseInterstitial();
    EXPECT_EQ(ads.calls.back(), "Show_Banner") << "the banner is back before the next scene";
    w.frames(1);
    EXPECT_EQ(w.runtime.activeScene(), "Select");
}

TEST(Leaving, WithNoInterstitialReadyTheBannerReturnsAndTheSceneChanges) {
    FakeAds ads;
    Playing w;
    w.gc().PushSelectButton();
    w.run(1.04);
    // The whole list is compared because the order counts: the rectangle goes first, then the
    // interstitial is asked for, and the banner returns once the answer is no.
    EXPECT_EQ(ads.calls,
              (std::vector<std::string>{"Hide_Rect", "Show_Interstitial2", "Show_Banner"}));
    w.frames(1);
    EXPECT_EQ(w.runtime.activeScene(), "Select");
}

TEST(Leaving, ASceneThatDoesNotExistLeavesThePlayerWhereTheyAre) {
    Playing w;
    w.gc().PushTitleButton();  // no "Title" scene is registered here
    w.run(1.5);
    EXPECT_EQ(w.runtime.activeScene(), "Puzzle");
    // The name of the wanted scene is kept even though loading it failed.
    EXPECT_EQ(w.gc().nextScene, "Title");
    w.run(1.0);
    EXPECT_FALSE(w.gc().whiteFade->activeSelf()) << "the white cover lifts again";
}

TEST(Leaving, TheNextBoardReloadsThePuzzleWithANewController) {
    Playing w(2);
    // Ids are compared instead of addresses, since a new object could be given the address of the
    // destroyed one.
    const uint64_t old = w.object("GameController")->id();
    w.gc().PushNextButton();
    w.run(1.1);
    EXPECT_NE(w.object("GameController")->id(), old);
    // The static pointer has to name the new controller; one left on the old controller would
    // dangle after the reload.
    EXPECT_EQ(play::GameController::data, &w.gc());
}

TEST(Leaving, SceneListOperationsFollowTheIndices) {
    Playing w;  // scenes: 0 "Puzzle", 1 "Select"
    w.gc().Go2NextLevel();
    w.frames(1);
    EXPECT_EQ(w.runtime.activeScene(), "Select");
    w.runtime.loadScene("Puzzle");
    w.frames(1);
    w.gc().RestartLevel();
    // RestartLevel takes effect on the next frame, so the old controller is still there to give
    // its id.
    const uint64_t old = w.object("GameController")->id();
    w.frames(1);
    EXPECT_EQ(w.runtime.activeScene(), "Puzzle");
    EXPECT_NE(w.object("GameController")->id(), old);
    w.runtime.loadScene("Select");
    w.frames(1);
    w.runtime.loadScene("Puzzle");
    w.frames(1);
    w.gc().Go2Menu();
    w.frames(1);
    EXPECT_EQ(w.runtime.activeSceneIndex(), 0);
}

TEST(Sharing, TheShareTextCarriesTheClockTextAndTheStoreLinkWhenThereIsOne) {
    struct Case {
        rt::Language language;
        std::string link;
        std::string message;
    };
    const Case cases[] = {
        {rt::Language::Japanese, "https://store.example/k",
         "◆このパズルを[042.17]秒でクリアできた！ \n\n【ころころくじらパズル】\nダウンロード："
         "https://store.example/k \n\n#ころくじパズル #ころころくじら\n\n."},
        {rt::Language::English, "https://store.example/k",
         "◆It took [042.17] sec. \n\n【KOROKOROKUJIRA PUZZLE】\nDownload：https://store.example/k "
         "\n\n#korokujipuzzle #korokorokujira\n\n."},
        {rt::Language::Japanese, "",
         "◆このパズルを[042.17]秒でクリアできた！ \n\n【ころころくじらパズル】\n\n"
         "#ころくじパズル #ころころくじら\n\n."},
        {rt::Language::English, "",
         "◆It took [042.17] sec. \n\n【KOROKOROKUJIRA PUZZLE】\n\n"
         "#korokujipuzzle #korokorokujira\n\n."},
    };
    // Without a link the whole download line is dropped, not just the address, so the text has no
    // empty label in it.
    for (const Case& c : cases)
        EXPECT_EQ(play::shareText(c.language, "042.17", c.link), c.message) << c.link;
}

TEST(Sharing, TheShareButtonSharesThisBoardsScreenshotWithTheTextInTheDeviceLanguage) {
    struct Case {
        rt::Language language;
        bool shotTaken;
        std::filesystem::path image;  // a failed screenshot shares no picture, not an old one
    };
    const std::filesystem::path shot = "/tmp/korokuji-share/screenshot.png";
    for (const Case& c :
         {Case{rt::Language::Japanese, true, shot}, Case{rt::Language::English, true, shot},
          Case{rt::Language::English, false, {}}}) {
        PuzzleWorld w;
        w.phone.screenshotsSucceed = c.shotTaken;
        w.runtime.setLanguage(c.language);
        // The folder is set before play starts, because the screenshot is taken then and its path
        // is built from this folder.
        w.runtime.setDataDir("/tmp/korokuji-share");
        w.useStageList("33111111111\n");
        w.startPlay(1, 0);
        w.run(0.2);  // past the screenshot at the start of play
        // The shared text takes the time from the label. No frame runs between this line and the
        // button, so the clock cannot overwrite the chosen value.
        w.object("Canvas/timeTextObj")->get<rt::Label>()->text = "042.17";
        w.gc().PushShareButton();
        ASSERT_EQ(w.phone.shares().size(), 1u);
        EXPECT_EQ(w.phone.shares()[0].message,
                  play::shareText(c.language, "042.17", KOROKUJI_STORE_URL));
        EXPECT_EQ(w.phone.shares()[0].image, c.image) << c.shotTaken;
        EXPECT_EQ(w.phone.shares()[0].subject, "");
    }
}

TEST(Sharing, TheScreenshotIsTakenAsPlayStarts) {
    PuzzleWorld w;
    w.runtime.setDataDir("/tmp/korokuji-shot");
    w.useStageList("33111111111\n");
    w.load(1, 0);
    w.run(2.9);
    EXPECT_TRUE(w.phone.screenshots().empty());
    w.run(0.2);
    EXPECT_EQ(w.phone.screenshots(),
              std::vector<std::filesystem::path>{"/tmp/korokuji-shot/screenshot.png"});
}

TEST(Debug, ControlsShowOnlyWithTheDebugSwitch) {
    // The empty string stands for a variable that is not set. Among these three cases, 1 alone
    // turns the controls on; 0 leaves them off just as an unset variable does.
    for (const char* value : {"1", "0", ""}) {
        if (*value)
            setenv("KOROKUJI_DEBUG", value, 1);
        else
            unsetenv("KOROKUJI_DEBUG");
        PuzzleWorld w;
        w.useStageList("33111111111\n");
        w.load(1, 0);
        const bool on = std::string(value) == "1";
        EXPECT_EQ(w.object("Canvas/debugBtn")->activeSelf(), on) << value;
        EXPECT_EQ(w.object("Canvas/DebugShowStage")->activeSelf(), on) << value;
    }
    // The environment belongs to the whole process, so the variable is removed again before other
    // tests run.
    unsetenv("KOROKUJI_DEBUG");
}

TEST(Debug, ClearSolvesAtOnceAndShowStagePlaysTheNextListedStage) {
    Playing w;
    w.gc().PushDebugClear();
    EXPECT_TRUE(w.gc().complete);
    EXPECT_FALSE(w.object("Canvas/debugBtn")->activeSelf());
    // The fallback of -1 tells a recorded clear of stage 0 from a missing entry.
    EXPECT_EQ(w.settings->getInt("LASTCLEAR2", -1), 0);

    // Stores the next stage number, 0 + 1, and reloads the puzzle; the new stage is in play after
    // the next frame.
    w.gc().DebugShowStage();
    EXPECT_EQ(w.settings->getInt("STAGENO", -1), 1);
    w.frames(1);
    EXPECT_EQ(w.gc().stageNo, 1);
    w.gc().DebugShowStage();  // beyond the list: the default board
    w.frames(1);
    EXPECT_EQ(w.gc().stageNo, 2);
    EXPECT_EQ(w.gc().Tiles.size(), 29u);
}

}  // namespace
