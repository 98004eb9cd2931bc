/*
 * Checks how the select screen turns a stage list and the stored progress into pages of 15 stages:
 * in which order they are made, which ones are kept active, how they look and which buttons they
 * hold. Each test prepares the list and the settings, opens the screen and then inspects the
 * manager's page lists or single pages. The last test feeds in progress that disagrees with the
 * list, where page numbers have to be limited and the flags fitted to its length.
 */
#include <gtest/gtest.h>

#include "select_world.h"

namespace {

using selection::StageSetManeger;

struct OrderCase {
    // Only full pages count, so lines / 15 drops the remainder: 316 lines make 21 pages, and the
    // last line gets none.
    int lines;
    int lastPage;
    // Just the start of the expected order. The rest is covered by the check that every page
    // occurs once.
    std::vector<int> begins;
};

TEST(SelectPages, GenerationGoesNearestFirstAndEnteringBuildsAtMostFivePages) {
    const OrderCase cases[] = {
        {345, 0, {0, 1, 2, 3, 4, 5, 6}},      // the game's list: 23 pages
        {345, 7, {7, 6, 8, 5, 9, 4, 10, 3}},  // the lower neighbour before the upper
        {345, 22, {22, 21, 20, 19, 18, 17}},  // the last page
        {316, 20, {20, 19, 18, 17, 16}},      // 316 lines: 21 pages
        {316, 7, {7, 6, 8, 5, 9, 4, 10}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE("lines " + std::to_string(c.lines) + ", page " + std::to_string(c.lastPage));
        SelectWorld w;
        w.useStages(c.lines);
        w.settings->setInt("LASTPAGE1", c.lastPage);
        w.openSelect();
        const auto& order = w.sm().genPageNo;
        // Must hold before the comparison below, because std::equal reads as many entries from
        // order as begins has.
        ASSERT_EQ(static_cast<int>(order.size()), c.lines / 15);
        EXPECT_TRUE(std::equal(c.begins.begin(), c.begins.end(), order.begin()));
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        // Sorted, the order must read 0, 1, 2 and so on, which rules out both missing and repeated
        // pages.
        for (int p = 0; p < static_cast<int>(sorted.size()); ++p) EXPECT_EQ(sorted[p], p);
        w.run(1.5);  // the scroller at rest on the remembered page
        // The order lists all pages, but only the first five are built on entering, even at the
        // last page, where they all lie on one side.
        EXPECT_EQ(w.builtPages(), 5);
        EXPECT_EQ(w.scroller().hIndex, c.lastPage);
        EXPECT_EQ(w.labelText("Canvas/pageText"), std::to_string(c.lastPage + 1));
    }
}

TEST(SelectPages, OnlyTheFivePagesAroundTheCurrentOneLive) {
    SelectWorld w;
    w.useStages(316);
    w.openSelect();  // page 0: pages 0 … 4 built, 3 and 4 put to sleep
    // A page that was never built has a null entry, so the pointer is tested before the object is
    // asked.
    auto active = [&](int p) { return w.sm().pageObj[p] && w.sm().pageObj[p]->activeSelf(); };
    EXPECT_TRUE(active(0) && active(1) && active(2));
    EXPECT_FALSE(active(3) || active(4));
    EXPECT_FALSE(w.sm().prevBtn->activeSelf());
    EXPECT_TRUE(w.sm().nextBtn->activeSelf());

    w.sm().UpdatePageActivity(5);  // pages 3 … 7: 5, 6 and 7 are built on demand
    // Five from the opening and three new ones make eight: pages left behind are switched off, not
    // destroyed.
    EXPECT_EQ(w.builtPages(), 8);
    for (int p = 0; p < 21; ++p) EXPECT_EQ(active(p), p >= 3 && p <= 7) << "page " << p;
    const rt::Object& current = *w.sm().pageObj[5];
    const rt::Object& side = *w.sm().pageObj[4];
    EXPECT_FLOAT_EQ(current.get<rt::Image>()->effect.greyStoneOpacity, 1);
    EXPECT_FLOAT_EQ(current.get<rt::CanvasGroup>()->alpha, 1);
    // A neighbour is drawn faintly, with its stone at 0.1 and the whole page at 0.3, so that the
    // current page stands out.
    EXPECT_FLOAT_EQ(side.get<rt::Image>()->effect.greyStoneOpacity, 0.1f);
    EXPECT_FLOAT_EQ(side.get<rt::CanvasGroup>()->alpha, 0.3f);
    EXPECT_EQ(w.labelText("Canvas/pageText"), "6");

    w.sm().UpdatePageActivity(20);
    EXPECT_FALSE(w.sm().nextBtn->activeSelf()) << "no arrow past the last page";
    EXPECT_TRUE(w.sm().prevBtn->activeSelf());
}

TEST(SelectPages, ColoursRepeatEveryTenPagesAndPicturesFollowTheMode) {
    SelectWorld w;
    w.openSelect();
    const rt::Color a = w.sm().GetPageColor(3), b = w.sm().GetPageColor(13);
    EXPECT_EQ(a.r, b.r);
    EXPECT_EQ(a.g, b.g);
    EXPECT_EQ(a.b, b.b);
    EXPECT_NE(w.sm().GetPageColor(3).r, w.sm().GetPageColor(4).r);
    // The number is the page + 1 in mode 0 and the page + 71 in the other two modes: page 22 in
    // mode 2 gives 93.
    EXPECT_EQ(StageSetManeger::pictureName(0, 0), "WallPaper/wallPaper001");
    EXPECT_EQ(StageSetManeger::pictureName(4, 0), "WallPaper/wallPaper005");
    EXPECT_EQ(StageSetManeger::pictureName(0, 1), "WallPaper/wallPaper071");
    EXPECT_EQ(StageSetManeger::pictureName(4, 1), "WallPaper/wallPaper075");
    EXPECT_EQ(StageSetManeger::pictureName(22, 2), "WallPaper/wallPaper093");
}

TEST(SelectPages, ClearedStagesHaveNoButtonAndACompletePageIsInColour) {
    SelectWorld w;
    std::vector<int> page0(15);
    // Stages 0 to 14 complete page 0. Stage 17, the third of page 1, leaves 14 of its 15 buttons.
    for (int s = 0; s < 15; ++s) page0[s] = s;
    page0.push_back(17);
    w.setCleared(0, page0, 345);
    w.settings->setInt("UNLOCKEDPAGE1", 1);
    w.openSelect();
    StageSetManeger& first = *w.page(0);
    EXPECT_EQ(first.GetNumOfButtons(), 0);
    // A greyStone of 0 is full colour and 1 is grey. Page 1 stays grey although it is unlocked,
    // because it is not complete.
    EXPECT_FLOAT_EQ(first.object().get<rt::Image>()->effect.greyStone, 0);
    EXPECT_EQ(first.object().find("Lock(Clone)"), nullptr);
    StageSetManeger& second = *w.page(1);
    EXPECT_EQ(second.GetNumOfButtons(), 14);
    EXPECT_FALSE(second.IsStageButtonActive(17));
    EXPECT_TRUE(second.IsStageButtonActive(18));
    EXPECT_FLOAT_EQ(second.object().get<rt::Image>()->effect.greyStone, 1);
    EXPECT_EQ(second.object().find("Lock(Clone)"), nullptr);
    ASSERT_NE(w.page(2)->object().find("Lock(Clone)"), nullptr) << "above the unlocked page";
    // Stage 30 is the first on page 2. Under a lock its pattern is only hinted at.
    EXPECT_FLOAT_EQ(w.stageButton(30)->find("stagePattern")->get<rt::CanvasGroup>()->alpha, 0.1f);
}

// Stored progress that does not fit the stage list any more must not crash or read past it.
TEST(SelectPages, ProgressThatNoLongerFitsTheListIsReadSafely) {
    {
        SCOPED_TRACE("remembered page beyond the list, flags longer than the list");
        SelectWorld w;
        w.useStages(45);  // 3 pages
        // Three pages have the indexes 0 to 2, so the remembered 9 becomes 2. Flag 80 has no stage
        // to belong to.
        w.settings->setInt("LASTPAGE1", 9);
        w.setCleared(0, {2, 44, 80}, 100);
        w.openSelect();
        EXPECT_EQ(w.sm().lastPage, 2);
        EXPECT_EQ(w.sm().clearPageNum, 2);
        w.run(1.5);
        EXPECT_EQ(w.scroller().hIndex, 2);
        EXPECT_FALSE(w.blocked());
    }
    {
        SCOPED_TRACE("flags shorter than the list, a negative unlocked page");
        SelectWorld w;
        w.useStages(345);
        w.setCleared(0, {1, 3}, 4);
        // A negative page counts as page 0, which must never be locked, or there would be nothing
        // to play.
        w.settings->setInt("UNLOCKEDPAGE1", -3);
        w.openSelect();
        // The missing flags are filled in as not cleared, while the two stored ones still take
        // their buttons away: 15 - 2 = 13.
        EXPECT_EQ(w.sm().isClear.size(), 345u);
        EXPECT_EQ(w.page(0)->GetNumOfButtons(), 13);
        EXPECT_EQ(w.page(0)->object().find("Lock(Clone)"), nullptr) << "page 0 stays playable";
    }
    {
        SCOPED_TRACE("a list of one page");
        SelectWorld w;
        // 20 / 15 gives one page, and the five lines left over get none. With a single page
        // neither arrow has anywhere to lead.
        w.useStages(20);
        w.openSelect();
        w.run(1.5);
        EXPECT_EQ(w.builtPages(), 1);
        EXPECT_EQ(w.scroller().hIndex, 0);
        EXPECT_FALSE(w.sm().nextBtn->activeSelf());
        EXPECT_FALSE(w.sm().prevBtn->activeSelf());
    }
    {
        SCOPED_TRACE("fewer than 15 lines: no page at all, a pending clear beyond the list");
        SelectWorld w;
        // The pending clear can never melt here, yet it has to be reset and the blocker lifted, or
        // the screen would stay shut.
        w.useStages(7);
        w.settings->setInt("LASTCLEAR1", 30);
        w.openSelect();
        w.run(3);
        EXPECT_EQ(w.builtPages(), 0);
        EXPECT_EQ(w.settings->getInt("LASTCLEAR1", 0), -1);
        EXPECT_FALSE(w.blocked());
    }
}

}  // namespace
