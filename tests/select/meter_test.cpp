/*
 * Follows the progress meter that appears when a page has been unlocked, and what comes after it:
 * news of a new mode, the picture for a finished mode, or nothing. The first test sets the
 * unlocked page by hand, calls ShowMeter and checks a table of cases against times counted from
 * that call. The second reaches the same end through stored progress, by opening the screen twice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "currency_world.h"

namespace {

struct MeterCase {
    // The mode counts from 0, as stored under GAMEMODE. The page is written straight into the
    // manager's unlockedPage.
    int mode, unlocked;
    bool japanese;
    const char* caption;
    // The meter's value before and after filling, on a scale from 0 to 1.
    float from, to;
    double window;  // seconds until the window is gone
    // What starts four seconds after the call.
    enum class Then { Nothing, NewMode, ModeClear } then;
};

float groupAlpha(rt::Object* o) {
    return o->get<rt::CanvasGroup>()->alpha;
}

TEST(ModeMeter, TheFourCasesWithTheirCaptionsAndWindowTimes) {
    const int pages = 23;  // the game's stage list
    // The way to the end of the mode is divided by 24, not 23, so that unlocking past the last
    // page, (23 + 1) / 24, fills the meter exactly.
    const float p1 = pages + 1;
    using Then = MeterCase::Then;
    // Up to page 20, mode 0 moves in steps of 1 / 20 towards the next mode: page 1 goes from 0 to
    // 0.05. Beyond that the goal is the end, and page 21 goes from 21 / 24 - 0.05 = 0.825 to 22 /
    // 24 = 0.917. In mode 1 the step at page 5 is 0.2, from 0.8 to 1. A meter that fills up closes
    // its window after 3.5 s, the others after 7 s.
    const std::vector<MeterCase> cases = {
        {0, 1, false, " To next mode", 0, 0.05f, 7, Then::Nothing},
        {0, 20, false, " To next mode", 0.95f, 1, 3.5, Then::NewMode},
        {0, 21, true, "モードクリアまで", 21 / p1 - 0.05f, 22 / p1, 7, Then::Nothing},
        {0, 23, false, "To end of mode", 23 / p1 - 0.05f, 1, 3.5, Then::ModeClear},
        {1, 5, true, "つぎのモードまで", 0.8f, 1, 3.5, Then::NewMode},
        {1, 23, false, "To end of mode", 23 / p1 - 0.05f, 1, 3.5, Then::ModeClear},
    };
    for (const MeterCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + ", page " + std::to_string(c.unlocked));
        CurrencyWorld w;
        if (c.japanese) w.runtime.setLanguage(rt::Language::Japanese);
        w.store.setInt("GAMEMODE", c.mode);
        w.open();
        // The set-up is over by now, so nothing it plays gets mixed up with the times and sounds
        // of the meter.
        w.runUntil(1.5);
        ASSERT_EQ(w.sm().pageNum, pages);
        auto& sm = w.sm();
        // Set after opening, which picks the case directly without building stored progress for
        // it.
        sm.unlockedPage = c.unlocked;
        const double t0 = w.sinceStart();
        sm.ShowMeter();
        const rt::Slider* meter = sm.meter->get<rt::Slider>();
        EXPECT_TRUE(sm.messText2->activeSelf());
        EXPECT_EQ(sm.messText2->get<rt::Label>()->text, c.caption);
        EXPECT_NEAR(meter->value, c.from, 1e-5);
        EXPECT_EQ(w.sound("Sound/alert"), 1);
        // Checking one frame before and one frame after a moment pins it down without depending on
        // rounding.
        w.runUntil(t0 + 0.5 - w.kFrame);
        EXPECT_NEAR(meter->value, c.from, 1e-5) << "the meter waits half a second";
        w.runUntil(t0 + 0.5 + w.kFrame);
        EXPECT_NEAR(groupAlpha(sm.messWindow), 1, 1e-5);
        // The filling takes one second, from 0.5 s to 1.5 s after the call.
        w.runUntil(t0 + 1.5 + w.kFrame);
        EXPECT_NEAR(meter->value, c.to, 1e-5);
        w.runUntil(t0 + c.window - 0.1);
        EXPECT_TRUE(sm.messWindow->activeSelf());
        w.runUntil(t0 + c.window + 2 * w.kFrame);
        EXPECT_FALSE(sm.messWindow->activeSelf());
        EXPECT_FALSE(sm.messText2->activeSelf());

        // When something follows, the meter's window has been gone since 3.5 s, so a window that
        // is active now has been opened again.
        w.runUntil(t0 + 4 + 2 * w.kFrame);
        rt::Object* clear = w.runtime.find("ClearMess(Clone)");
        if (c.then == Then::NewMode) {
            EXPECT_TRUE(sm.messWindow->activeSelf());
            EXPECT_TRUE(sm.messText->activeSelf());
            EXPECT_FALSE(sm.messText2->activeSelf()) << "the caption stays hidden";
            EXPECT_EQ(sm.messText->get<rt::Label>()->text,
                      c.japanese ? "あたらしいモードが、かいほうされました"
                                 : "  A new mode is open now.  ");
            // The title button pulses three times five seconds after a second; the window
            // stays eight seconds and fades over two.
            float most = 0;
            while (w.sinceStart() < t0 + 4 + 0.9) {
                w.frames(1);
                most = std::max(most, std::fabs(sm.titleButton->localScale().x - 1));
            }
            EXPECT_EQ(most, 0);
            // One second of waiting and three times five seconds make 16 s. The window's 8 + 2 =
            // 10 s end within that, so everything must be at rest afterwards.
            while (w.sinceStart() < t0 + 4 + 16) {
                w.frames(1);
                most = std::max(most, std::fabs(sm.titleButton->localScale().x - 1));
            }
            EXPECT_GT(most, 0.05f);
            EXPECT_FLOAT_EQ(sm.titleButton->localScale().x, 1);
            EXPECT_FALSE(sm.messWindow->activeSelf());
        } else {
            EXPECT_FALSE(sm.messWindow->activeSelf());
        }
        if (c.then == Then::ModeClear) {
            ASSERT_NE(clear, nullptr);
            EXPECT_EQ(w.sound("Sound/shine2"), 1);
            EXPECT_EQ(clear->find("Image")->get<rt::Image>()->picture,
                      c.mode == 1 ? "ED/ClearB" : "ED/ClearA");
            // The picture takes two seconds to fade in and is removed eleven seconds after it
            // appeared.
            w.runUntil(t0 + 4 + 2 + w.kFrame);
            EXPECT_NEAR(groupAlpha(clear), 1, 1e-5);
            w.runUntil(t0 + 4 + 11 + 2 * w.kFrame);
            EXPECT_EQ(w.runtime.find("ClearMess(Clone)"), nullptr);
        } else {
            EXPECT_EQ(clear, nullptr);
        }
    }
}

TEST(ModeMeter, EveryVisitAfterTheLastPageShowsTheEndAgain) {
    CurrencyWorld w;
    w.store.setInt("GAMEMODE", 1);
    // All 345 stages are cleared and the last page, index 22, is already unlocked, so the only
    // unlock left is the one past the end.
    w.cleared(1, 23 * 15);
    w.store.setInt("UNLOCKEDPAGE2", 22);
    w.store.setInt("LASTPAGE2", 22);
    // Both visits share one store. The second can only show the end again because the first did
    // not save page 23.
    for (int visit = 0; visit < 2; ++visit) {
        w.open();
        w.runUntil(0.8);
        EXPECT_EQ(w.sm().messText2->get<rt::Label>()->text, "To end of mode") << visit;
        EXPECT_FALSE(w.blocked());
        // The meter starts at about 0.7 s, and the picture follows four seconds later, at about
        // 4.7 s.
        w.runUntil(4.8);
        ASSERT_NE(w.runtime.find("ClearMess(Clone)"), nullptr) << visit;
        EXPECT_EQ(w.store.getInt("UNLOCKEDPAGE2", -1), 22) << "the unlock past the end is not kept";
    }
}

}  // namespace
