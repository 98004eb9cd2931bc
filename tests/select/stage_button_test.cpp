#include <gtest/gtest.h>

#include "select/stage_button_manager.h"
#include "select_world.h"

namespace {

using selection::StageButtonManager;
using selection::StageSetManeger;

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

struct BoardCase {
    const char* stage;
    float patternW, patternH, scale, zoom;
    int cells;
};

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
        EXPECT_EQ(static_cast<int>(pattern->childCount()), c.cells);
        const auto& m = *button->get<StageButtonManager>();
        EXPECT_NEAR(StageButtonManager::zoomFactor(m.width, m.height), c.zoom, 1e-5);
    }
}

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
