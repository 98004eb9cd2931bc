// The opening story, the how-to screen and the splash.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/kit/scene_kit.h"
#include "platform/ui/ui.h"
#include "title/opening_manager.h"
#include "title/splash_screen.h"
#include "title_world.h"

namespace {

// Opacity of a page as a whole, 0 to 1. Both lookups are dereferenced directly, so the page must
// exist under Canvas and carry a CanvasGroup.
float groupAlpha(const TitleWorld& w, const std::string& page) {
    return w.at("Canvas/" + page)->get<rt::CanvasGroup>()->alpha;
}

// Times are counted from the tap: at 0.5 s the old page is half gone, at 1.05 s it is inactive and
// the button is back, at 2.55 s the new page is partly visible. The last wait lets that fade
// finish, so the next turn starts from full opacity.
TEST(Opening, FivePagesTakeFiveTapsAndTheLastFadesBackToTheTitle) {
    TitleWorld w;
    w.returning();
    w.load("Opening");
    EXPECT_FALSE(w.at("Canvas/TapButton")->activeSelf()) << "no tap during the fade-in";
    w.wait(1.05);
    ASSERT_TRUE(w.at("Canvas/TapButton")->activeSelf());
    for (int turn = 1; turn < 5; ++turn) {
        const std::string before = "page0" + std::to_string(turn);
        const std::string n = "page0" + std::to_string(turn + 1);
        w.run("tap 0 0");
        EXPECT_FALSE(w.at("Canvas/TapButton")->activeSelf());
        // The old words fade out first: the new page's are not drawn meanwhile.
        w.wait(0.5);
        EXPECT_GT(groupAlpha(w, before), 0.2f);
        EXPECT_LT(groupAlpha(w, before), 0.8f);
        EXPECT_FALSE(w.at("Canvas/" + n)->activeSelf()) << "two pages' texts over each other";
        w.wait(0.55);
        EXPECT_TRUE(w.at("Canvas/TapButton")->activeSelf()) << "back after 1 s";
        EXPECT_FALSE(w.at("Canvas/" + before)->activeSelf());
        w.wait(1.5);
        EXPECT_GT(groupAlpha(w, n), 0.2f);
        EXPECT_LT(groupAlpha(w, n), 1.0f) << "the new page is still fading in";
        w.wait(2);
    }
    // pageNo counts from zero, so four turns from page01 leave it at 4, on page05.
    EXPECT_EQ(w.runtime.findPath("OpeningManager")->get<title::OpeningManager>()->pageNo, 4);
    // Drops the sounds of the four earlier taps, so that the count below belongs to the last tap
    // alone.
    w.backend.clearSounds();
    w.run("tap 0 0");  // the last page
    ASSERT_EQ(w.backend.sounds().size(), 1u);
    EXPECT_EQ(w.backend.sounds()[0].clip, "Sound/push");
    double waited = 0;
    // Steps one frame at a time to measure when the scene changes. The 10 s limit ends the loop if
    // the title does not come, and the checks below then fail instead of the test hanging.
    while (w.scene() == "Opening" && waited < 10) {
        w.run("frames 1");
        waited += 1.0 / 60;
    }
    // 2.5 s is 150 frames; the tolerance allows three frames either way.
    EXPECT_NEAR(waited, 2.5, 0.05) << "the title as soon as the screen is white";
    EXPECT_EQ(w.scene(), "Title");
}

// The second tap lands half-way through the one-second turn. By the final checks 1.1 s have passed
// since the first tap, so that turn is over, and a second one, had it been accepted, would show in
// pageNo or page03.
TEST(Opening, ATapDuringAPageTurnIsNotTaken) {
    TitleWorld w;
    w.load("Opening");
    w.wait(1.05);
    w.run("tap 0 0");
    w.wait(0.5);
    w.run("tap 0 0");  // the control is gone: this presses nothing
    w.wait(0.6);
    auto* om = w.runtime.findPath("OpeningManager")->get<title::OpeningManager>();
    EXPECT_EQ(om->pageNo, 1);
    EXPECT_TRUE(w.at("Canvas/page02")->activeSelf());
    EXPECT_FALSE(w.at("Canvas/page03")->activeSelf());
}

TEST(Opening, AOnePageStoryEndsOnTheFirstTap) {
    TitleWorld w;
    // Builds the smallest scene the manager can run, with one page and one background, so the
    // first page is also the last and the first tap must take the ending path rather than look for
    // a second page.
    w.runtime.registerScene("Short", [](rt::Runtime& rt) {
        rt::kit::mainCamera(rt, 10);
        rt::Object& canvas = rt::kit::canvas(rt);
        auto& om = rt.create("OpeningManager").add<title::OpeningManager>();
        rt::Object& page = rt::kit::uiObject(rt, "page", canvas, {100, 100});
        page.add<rt::CanvasGroup>();
        om.pageObj = {&page};
        om.backObj = {&rt::kit::fullScreen(rt, "back", canvas, "", {})};
        rt::Object& tap = rt::kit::fullScreen(rt, "TapButton", canvas, "", {1, 1, 1, 0});
        // The handler keeps a reference to the manager, so the manager must live as long as the
        // button. Both are created in this scene.
        tap.add<rt::Button>([&om] { om.TapScreen(); });
        // Starts inactive as in the real scene, so the tap below works only if the manager has
        // switched the button on after the fade-in.
        tap.setActive(false);
        om.button = &tap;
        om.whiteFade = &rt::kit::fullScreen(rt, "whiteFade", canvas, "", {1, 1, 1, 1});
    });
    // Without this the title would send a first-time player straight on to the opening, and the
    // final scene check would fail.
    w.returning();
    w.load("Short");
    w.wait(1.05);
    w.run("tap 0 0");
    // Longer than the 2.5 s ending measured in the five-page test, with time to spare for the
    // title to load.
    w.wait(3.6);
    EXPECT_EQ(w.scene(), "Title");
}

// The two languages hide the other's text differently: in English the Japanese label stays active
// with an empty text, while in Japanese the English object is switched off. Code that looks for
// these labels must allow for both.
TEST(Opening, ShowsTheTextsOfTheDeviceLanguage) {
    TitleWorld en(rt::Language::English);
    en.load("Opening");
    rt::Object* jpLabel = en.at("Canvas/page01/storyPanel01/storyText01");
    EXPECT_TRUE(jpLabel->activeSelf()) << "present";
    EXPECT_EQ(jpLabel->get<rt::Label>()->text, "") << "but blank";
    EXPECT_NE(en.at("Canvas/page01/storyPanel01/engStoryText01")->get<rt::Label>()->text, "");

    TitleWorld jp(rt::Language::Japanese);
    jp.load("Opening");
    EXPECT_FALSE(jp.at("Canvas/page05/storyPanel05/engStoryText05")->activeSelf());
    EXPECT_NE(jp.at("Canvas/page05/storyPanel05/storyText05")->get<rt::Label>()->text, "");
}

TEST(HowTo, TheTurningModeShowsOnlyTheFirstPanelMovedWithOkRaised) {
    TitleWorld w;
    w.store->setInt("GAMEMODE", 1);
    w.load("HowTo");
    // The laid-out positions come from the exchange-mode world before the test steps a frame. They
    // serve as the baseline for both worlds, since the scene is built the same way and only the
    // turning mode moves things.
    const rt::Vec3 okLaidOut = w.at("Canvas/OKButton")->localPosition();
    const rt::Vec3 firstLaidOut = w.at("Canvas/howTo1")->localPosition();
    EXPECT_TRUE(w.at("Canvas/howTo2")->activeSelf()) << "the exchange mode shows both";

    TitleWorld turning;
    turning.store->setInt("GAMEMODE", 0);
    turning.load("HowTo");
    turning.run("frames 1");
    EXPECT_FALSE(turning.at("Canvas/howTo2")->activeSelf());
    const rt::Vec3 first = turning.at("Canvas/howTo1")->localPosition();
    EXPECT_EQ(first.x, 0);
    EXPECT_EQ(first.y, 50);
    // Compared with the other world's layout: a button laid out at y = -300 would have to stand at
    // -100 here.
    EXPECT_NEAR(turning.at("Canvas/OKButton")->localPosition().y, okLaidOut.y + 200, 1e-4);

    // The exchange mode must leave the layout alone even after a frame has run, which shows that
    // the shift above belongs to the turning mode.
    w.run("frames 1");
    EXPECT_EQ(w.at("Canvas/howTo1")->localPosition().y, firstLaidOut.y);
    EXPECT_EQ(w.at("Canvas/OKButton")->localPosition().y, okLaidOut.y);
}

TEST(HowTo, OkFadesToWhiteAndOpensTheSelectScreen) {
    TitleWorld w;
    w.load("HowTo");
    w.wait(1.05);
    w.click("Canvas/OKButton");
    // 0.9 s and then 1.1 s after the press bracket a fade of about one second: the scene may not
    // change before it ends, nor much later.
    w.wait(0.9);
    EXPECT_EQ(w.scene(), "HowTo");
    w.wait(0.2);
    EXPECT_EQ(w.scene(), "Select");
}

// The panels show play in motion. The turning mode's tile only ever turns clockwise, only while
// the finger is down on it, a quarter turn per tap, and keeps on past the fourth tap.
TEST(HowTo, TheTurningPanelsTileTurnsAQuarterClockwiseUnderEachTap) {
    TitleWorld w;
    w.store->setInt("GAMEMODE", 0);
    w.load("HowTo");
    const std::string demo = "Canvas/howTo1/howTo1Picture/turnDemo/";
    const rt::Object& tile = *w.at(demo + "demoTile");
    const rt::Object& finger = *w.at(demo + "finger");
    float before = tile.localEulerAngles().z, turned = 0;
    int taps = 0;
    bool wasTurning = false;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        w.run("frames 1");
        float step = tile.localEulerAngles().z - before;
        // Brings the difference into -180 to 180. A turn from 1 to 359 degrees reads as +358;
        // round(358 / 360) is 1, so the step becomes -2, a small clockwise turn.
        step -= 360 * std::round(step / 360);  // the same angle written another way
        before = tile.localEulerAngles().z;
        EXPECT_LE(step, 1e-3) << "clockwise only, frame " << frame;
        const bool turning = step < -1e-3;
        if (turning) {
            EXPECT_LT(finger.localScale().x, 0.99f) << "under the pressed finger";
        }
        // Counts the frame on which a turn begins, not the frames it lasts, so a quarter turn
        // spread over many frames adds one tap.
        taps += turning && !wasTurning;
        wasTurning = turning;
        turned += step;
    }
    EXPECT_GE(taps, 5) << "the loop goes on after four turns";
    // Five taps should add up to -450 degrees. The 45 degrees of tolerance leave room for a tap
    // that is still turning when the 12 seconds run out.
    EXPECT_NEAR(turned, -90.0f * static_cast<float>(taps), 45) << "a quarter turn per tap";
}

// The exchange mode's panel: the finger carries the lower tile onto the upper one, the two
// change places, and the little board is laid out again for the next round.
TEST(HowTo, TheExchangePanelCarriesATileOntoAnotherAndStartsAgain) {
    TitleWorld w;
    w.store->setInt("GAMEMODE", 1);
    w.load("HowTo");
    const std::string demo = "Canvas/howTo2/howTo2Picture/swapDemo/";
    const rt::Object& carried = *w.at(demo + "demoTile3");
    const rt::Object& other = *w.at(demo + "demoTile2");
    const rt::Object& finger = *w.at(demo + "finger");
    // The starting places are copied before a frame runs; an exchange is recognised by the tiles
    // standing in each other's copied place.
    const rt::Vec3 from = carried.localPosition(), onto = other.localPosition();
    auto near = [](rt::Vec3 a, rt::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y) < 1; };
    int exchanges = 0;
    bool exchanged = false;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        const rt::Vec3 last = carried.localPosition();
        w.run("frames 1");
        // Checks the fingertip distance only on frames where the tile moved a unit or more and
        // before the exchange is done. The jump back to the starting layout happens while
        // exchanged is still true and is therefore left out.
        if (!near(carried.localPosition(), last) && !exchanged) {
            // On its way the tile stays under the fingertip, drawn above the other.
            const rt::Vec3 f = finger.localPosition();
            EXPECT_LT(std::hypot(f.x - carried.localPosition().x, f.y - carried.localPosition().y),
                      70);
        }
        const bool now = near(carried.localPosition(), onto) && near(other.localPosition(), from);
        // Counts an exchange once, on the frame both tiles arrive. The flag then stays set until
        // both are back at their starting places, so resting in the exchanged position adds
        // nothing.
        exchanges += now && !exchanged;
        if (near(carried.localPosition(), from) && near(other.localPosition(), onto))
            exchanged = false;
        else if (now)
            exchanged = true;
    }
    EXPECT_GE(exchanges, 2) << "an exchange, and again after the board is laid out anew";
    // A higher sibling index is drawn later, which keeps the carried tile on top.
    EXPECT_GT(carried.siblingIndex(), other.siblingIndex());
}

// The splash keeps one clock across scenes: 1 s on the title and 0.95 s on the how-to screen make
// 1.95 s and it still shows; 0.1 s more takes it past two seconds.
TEST(Splash, SurvivesASceneChangeAtOneSecondAndGoesAtTwoNeverToReturn) {
    TitleWorld w;
    w.returning();
    w.load("Title");
    w.wait(1);
    w.load("HowTo");
    rt::Object* splash = w.at("Splash");
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->activeSelf());
    w.wait(0.95);
    EXPECT_TRUE(splash->activeSelf());
    w.wait(0.1);
    EXPECT_FALSE(splash->activeSelf());

    w.load("Title");  // brings a splash of its own, which goes at once
    int splashes = 0;
    // Walks the roots because a lookup by path gives a single object and would not reveal a second
    // splash.
    for (rt::Object* r : w.runtime.roots())
        if (r->name() == "Splash") {
            ++splashes;
            EXPECT_FALSE(r->activeSelf());
        }
    EXPECT_EQ(splashes, 1);
    // The pointer taken on the how-to screen must still name the survivor: the newcomer gives way,
    // not the old one.
    EXPECT_EQ(w.at("Splash"), splash);
    EXPECT_EQ(title::SplashScreen::ss, splash->get<title::SplashScreen>());
}

}  // namespace
