/*
 * Checks the stage buttons of the select screen, both through the static helpers that compute
 * tint, place and zoom and through buttons built by a real scene load. The scene tests write stage
 * list, settings and language before openSelect, then find buttons by stage number. Fifteen stages
 * fill one page, so 45 make three. The animation test relies on times counted from the first frame
 * of the select screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "select/stage_button_manager.h"
#include "select_world.h"

namespace {

using selection::StageButtonManager;
using selection::StageSetManeger;

// The tint runs from 20% of the page colour at (0, 0) to 80% at (4, 2), the rest being white.
// Green 0.5 gives 0.8 + 0.2 * 0.5 = 0.9 and then 0.2 + 0.8 * 0.5 = 0.6. The result is opaque
// although the page colour has alpha 0.4.
TEST(StageButtons, TintMixesWhiteWithTwentyToEightyPercentOfThePageColour) {
    const rt::Color k{0.0f, 0.5f, 1.0f, 0.4f};
    const rt::Color topLeft = StageSetManeger::buttonTint(k, 0, 0);
    EXPECT_FLOAT_EQ(topLeft.r, 0.8f);
    EXPECT_FLOAT_EQ(topLeft.g, 0.9f);
    EXPECT_FLOAT_EQ(topLeft.b, 1);
    EXPECT_FLOAT_EQ(topLeft.a, 1);
    const rt::Color bottomRight = StageSetManeger::buttonTint(k, 4, 2);
    EXPECT_FLOAT_EQ(bottomRight.r, 0.2f);
    EXPECT_FLOAT_EQ(bottomRight.g, 0.6f);
    const rt::Vec3 p = StageSetManeger::buttonPosition(4, 2);
    EXPECT_FLOAT_EQ(p.x, 200);
    EXPECT_FLOAT_EQ(p.y, -400);
}

// A stage string holds the width digit, the height digit and then one digit per cell, row by row;
// cells counts the ones among them.
struct BoardCase {
    const char* stage;
    float patternW, patternH, scale, zoom;
    int cells;
};

// Each cell takes 25 units, so a 3 by 4 board is 75 by 100. The expected scale drops by 0.1 for
// each further row, from 1.5 at two rows to 1.0 at seven. The expected zoom equals 2.3 / width,
// held to at most 1: width 5 gives 0.46, width 2 would give 1.15 and stays at 1.
TEST(StageButtons, MiniatureAndLaunchZoomFollowTheBoardSize) {
    const BoardCase cases[] = {
        {"5711111111111111111111111111111111111", 125, 175, 1.0f, 0.46f, 35},
        {"2211111", 50, 50, 1.5f, 1.0f, 4},
        {"34111111111111", 75, 100, 1.3f, 2.3f / 3, 12},
        {"23101111", 50, 75, 1.4f, 1.0f, 5},
        {"35101010101010101", 75, 125, 1.2f, 0.766667f, 8},
    };
    for (const BoardCase& c : cases) {
        SCOPED_TRACE(c.stage);
        SelectWorld w;
        w.useStages(15, c.stage);
        w.openSelect();
        rt::Object* button = w.stageButton(0);
        ASSERT_NE(button, nullptr);
        const rt::Object* pattern = button->find("stagePattern");
        EXPECT_FLOAT_EQ(pattern->uiRect()->size.x, c.patternW);
        EXPECT_FLOAT_EQ(pattern->uiRect()->size.y, c.patternH);
        EXPECT_NEAR(pattern->localScale().x, c.scale, 1e-5);
        // Gaps get no child object, so the child count is the number of filled cells, not width
        // times height.
        EXPECT_EQ(static_cast<int>(pattern->childCount()), c.cells);
        const auto& m = *button->get<StageButtonManager>();
        EXPECT_NEAR(StageButtonManager::zoomFactor(m.width, m.height), c.zoom, 1e-5);
    }
}

// The panel is indexed by column first, then row. Two columns of 25 units centre on -12.5 and
// 12.5; three rows centre on 25, 0 and -25, with y pointing up.
TEST(StageButtons, MiniatureCellsAreCentredWithRowZeroOnTop) {
    SelectWorld w;
    w.useStages(15, "23101111");  // rows "10", "11", "11"
    w.openSelect();
    const auto& m = *w.stageButton(0)->get<StageButtonManager>();
    ASSERT_NE(m.panel[0][0], nullptr);
    EXPECT_EQ(m.panel[1][0], nullptr) << "a gap";
    EXPECT_FLOAT_EQ(m.panel[0][0]->localPosition().x, -12.5f);
    EXPECT_FLOAT_EQ(m.panel[0][0]->localPosition().y, 25);
    EXPECT_FLOAT_EQ(m.panel[1][2]->localPosition().x, 12.5f);
    EXPECT_FLOAT_EQ(m.panel[1][2]->localPosition().y, -25);
}

}  // namespace

// Every button carries its stage number, counted from 1 in ASCII digits whatever the language,
// on a badge in its top left corner drawn over the miniature.
TEST(StageButtons, EachButtonShowsItsStageNumberInItsTopLeftCorner) {
    for (rt::Language language : {rt::Language::English, rt::Language::Japanese}) {
        SelectWorld w;
        w.runtime.setLanguage(language);
        w.useStages(45, "5711111111111111111111111111111111111");  // miniatures fill the card
        w.setCleared(0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 45);  // page 0 done
        w.settings->setInt("UNLOCKEDPAGE1", 1);
        // Opens the screen on page 1, so stages 15 to 29 are in view while page 2 is still locked.
        w.settings->setInt("LASTPAGE1", 1);
        w.openSelect();
        for (int stage : {15, 16, 29, 30, 44}) {  // the visible page and a locked one
            SCOPED_TRACE(stage);
            rt::Object* button = w.stageButton(stage);
            ASSERT_NE(button, nullptr);
            const rt::Object* badge = button->find("stageNumber");
            ASSERT_NE(badge, nullptr);
            EXPECT_EQ(badge->find("stageNumberText")->get<rt::Label>()->text,
                      std::to_string(stage + 1));
            EXPECT_GT(badge->siblingIndex(), button->find("stagePattern")->siblingIndex())
                << "drawn over the miniature";
            // World rectangles start at the lower left corner with y pointing up, so the top third
            // begins at b.y + b.h * 2 / 3.
            const rt::UiRect::Rect b = button->uiRect()->worldRect();
            const rt::UiRect::Rect n = badge->uiRect()->worldRect();
            EXPECT_GE(n.x, b.x);
            EXPECT_LE(n.x + n.w, b.x + b.w / 2) << "in the left half";
            EXPECT_LE(n.y + n.h, b.y + b.h);
            EXPECT_GE(n.y, b.y + b.h * 2 / 3) << "in the top third";
            EXPECT_FALSE(badge->get<rt::Image>()->raycastTarget) << "presses reach the button";
        }
    }
}

// The number leaves with the launch before the zoom, and with a melting button.
TEST(StageButtons, TheNumberFadesBeforeTheZoomAndWithTheMelt) {
    SelectWorld w;
    w.useStages(45);
    w.openSelect();
    // Taps count only once the select screen has released input, hence the wait before this one.
    w.runTo(1.2);
    rt::Object& button = *w.stageButton(4);
    w.tapObject(button);
    w.run(0.4);
    EXPECT_FLOAT_EQ(button.find("stageNumber")->get<rt::CanvasGroup>()->alpha, 0);
    EXPECT_LT(button.localScale().x, 1.01f) << "the zoom has not begun";

    SelectWorld melt;
    melt.useStages(45);
    // A pending clear of stage 2 is what starts the melt when the screen opens, so it must be
    // stored first.
    melt.settings->setInt("LASTCLEAR1", 2);
    melt.openSelect();
    // The button is removed when its melt ends, so a weak reference is kept; the check below then
    // fails cleanly instead of touching a dead object.
    const std::weak_ptr<rt::Object> melting = melt.stageButton(2)->weak();
    melt.runTo(2.0);  // the melt began at 0.7 s; the button goes at 2.2 s
    const std::shared_ptr<rt::Object> still = melting.lock();
    ASSERT_TRUE(still && !still->destroyed());
    EXPECT_FLOAT_EQ(still->find("stageNumber")->get<rt::CanvasGroup>()->alpha, 0);
}
