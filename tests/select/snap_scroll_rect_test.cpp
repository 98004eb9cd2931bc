#include <gtest/gtest.h>

#include <cmath>

#include "select_world.h"

namespace {

using selection::SnapScrollRect;

// The scroller of a select screen of 21 pages, at rest on page 0.
struct Scroller : SelectWorld {
    std::vector<int> reported;
    // The scroller's own default weight (0.1) unless told otherwise.
    explicit Scroller(float weight = 0.1f) {
        useStages(316);
        openSelect();
        scroller().scrollWeight = weight;
        run(1);
    }
    SnapScrollRect& s() { return scroller(); }
    float pages() { return s().normalizedPosition().x / s().hPerPage; }
    // One frame, noting whether the page changed.
    void step() {
        const int before = s().hIndex;
        frames(1);
        if (s().hIndex != before) reported.push_back(s().hIndex);
    }
};

TEST(SnapScrollRect, PagePositionsOfTwentyOnePages) {
    Scroller w;
    EXPECT_FLOAT_EQ(w.s().hPerPage, 0.05f);
    w.s().ScrollTo(7, 0);
    for (int i = 0; i < 200; ++i) w.step();
    EXPECT_FLOAT_EQ(w.s().normalizedPosition().x, 0.35f) << "the glide lands exactly";
    EXPECT_EQ(w.s().hIndex, 7);
}

TEST(SnapScrollRect, AnArrowStepAlternatesWhileTheGlideIsFarAndSettlesOnTheNewPage) {
    Scroller w;
    w.s().ScrollToNext();
    std::vector<float> at;
    for (int i = 0; i < 60; ++i) {
        w.step();
        at.push_back(w.pages());
    }
    EXPECT_EQ(w.s().hIndex, 1);
    // Far from page 1 the index falls back to 0 on the next frame, then returns: 0, 1, 0, 1 …
    // until the position is within 0.1 page of page 1.
    ASSERT_GE(w.reported.size(), 4u);
    for (size_t i = 0; i < w.reported.size(); ++i) EXPECT_EQ(w.reported[i], i % 2 == 0 ? 0 : 1);
    EXPECT_EQ(w.reported.back(), 1);
    EXPECT_FLOAT_EQ(w.pages(), 1);
}

TEST(SnapScrollRect, TheGlideLandsOnceWithinTwoThousandthsOfAPage) {
    for (const int lines : {316, 23 * 15}) {
        SCOPED_TRACE(lines);
        SelectWorld w;
        w.useStages(lines);
        w.openSelect();
        w.run(1);
        SnapScrollRect& s = w.scroller();
        const float page = s.hPerPage;
        // A frame of 0.02 s covers a fifth of the way (smoothness 10).
        s.targetPosition = {page * 4, 0};
        s.setNormalizedPosition({page * (4 - 0.0024f), 0});  // 0.00192 page left: lands
        w.frames(1);
        EXPECT_NEAR(s.normalizedPosition().x / page, 4, 1e-5);
        s.setNormalizedPosition({page * (4 - 0.0026f), 0});  // 0.00208 page left: not yet
        w.frames(1);
        EXPECT_NEAR(s.normalizedPosition().x / page, 4 - 0.00208f, 1e-4);
        w.frames(1);
        EXPECT_NEAR(s.normalizedPosition().x / page, 4, 1e-5);
    }
}

TEST(SnapScrollRect, APageTurnOfTwentyThreePagesEndsWithoutAVisibleStep) {
    SelectWorld w;
    w.useStages(23 * 15);
    w.openSelect();
    w.run(1.5);
    // The content's x as drawn (the pages are shown at 0.65 scale), frame by frame.
    std::vector<float> x{w.sm().contentView->position().x};
    w.tapObject(*w.sm().nextBtn);
    for (int i = 0; i < 90; ++i) {
        w.frames(1);
        x.push_back(w.sm().contentView->position().x);
    }
    EXPECT_EQ(w.scroller().hIndex, 1);
    EXPECT_NEAR(x.back() - x.front(), -640 * 0.65f, 0.01f) << "one page on";
    // Over the glide's last tenth of a page, no frame moves it by more than a canvas unit or
    // so: the landing is no jump.
    float last = 0;
    for (size_t i = 1; i < x.size(); ++i) {
        const float step = std::abs(x[i] - x[i - 1]);
        if (std::abs(x.back() - x[i - 1]) < 64 * 0.65f) {
            EXPECT_LT(step, 12) << "frame " << i;
        }
        if (step > 0) last = step;
    }
    EXPECT_LT(last, 1.5f) << "the landing step, in canvas units";
}

TEST(SnapScrollRect, ADragFollowsTheFingerAndSnapsToTheReachedPage) {
    Scroller w;
    SnapScrollRect& s = w.s();
    // The pages are drawn at 0.65 scale: a page is 416 screen units wide.
    const float page = 640 * 0.65f;
    w.press({100, 0, 0});
    w.moveTo({60, 0, 0});
    EXPECT_TRUE(s.dragging);
    w.moveTo({100 - page * 0.09f, 0, 0});  // 0.09 pages on: not far enough
    w.release({100 - page * 0.09f, 0, 0});
    for (int i = 0; i < 60; ++i) w.step();
    EXPECT_EQ(s.hIndex, 0);
    EXPECT_TRUE(w.reported.empty()) << "no page change reported";
    EXPECT_FLOAT_EQ(s.normalizedPosition().x, 0);

    w.press({200, 0, 0});
    for (int i = 1; i <= 6; ++i) w.moveTo({200 - page * 0.5f * static_cast<float>(i), 0, 0});
    w.release({200 - page * 3, 0, 0});
    for (int i = 0; i < 80; ++i) w.step();
    EXPECT_EQ(s.hIndex, 3) << "three pages dragged, tracked frame by frame";
    EXPECT_NEAR(w.pages(), 3, 1e-4);

    // Before page 0 the index stays at 0.
    w.s().ScrollTo(0, 0);
    for (int i = 0; i < 80; ++i) w.step();
    w.press({-200, 0, 0});
    w.moveTo({-100, 0, 0});
    w.moveTo({200, 0, 0});
    w.release({200, 0, 0});
    for (int i = 0; i < 80; ++i) w.step();
    EXPECT_EQ(s.hIndex, 0);
}

TEST(SnapScrollRect, TheSelectScreensDragEndsOnTheNearestPage) {
    const float page = 640 * 0.65f;
    for (const float pages : {0.35f, 0.6f, 1.45f}) {
        SCOPED_TRACE(pages);
        SelectWorld w;
        w.useStages(316);
        w.openSelect();
        w.run(1);
        w.press({100, 0, 0});  // on a page: the view itself takes the press
        w.moveTo({100 - page * pages, 0, 0});
        w.frames(static_cast<int>(pages * 2) + 3);  // held still a few frames
        w.release({100 - page * pages, 0, 0});
        w.run(1.5);
        EXPECT_EQ(w.scroller().hIndex, static_cast<int>(std::lround(pages)));
    }
}

TEST(SnapScrollRect, AQuickShortFlickTurnsOnePageASlowDragKeepsTheNearestPage) {
    struct Case {
        const char* what;
        int startPage;
        std::vector<float> fingerX;  // press, moves (one a frame of 0.02 s), release
        int endPage;
    };
    std::vector<float> slow;  // 100 units over 20 frames: 250 units a second
    for (int i = 0; i <= 20; ++i) slow.push_back(100 - 5.0f * static_cast<float>(i));
    const Case cases[] = {
        {"a flick to the left turns on", 0, {100, 27, -45, -45}, 1},
        {"a flick to the right turns back", 3, {-100, -27, 45, 45}, 2},
        {"a flick on the last page stays there", 20, {100, 27, -45, -45}, 20},
        {"a slow short drag snaps back", 0, slow, 0},
        {"a quick twitch is too short to turn", 0, {100, 90, 80, 80}, 0},
        {"a flick that comes back turns to the page it left", 4, {100, 300, 250, 180, 180}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scroller w(0.5f);  // the select screen's weight
        w.s().ScrollTo(c.startPage, 0);
        w.run(1.5);
        ASSERT_EQ(w.s().hIndex, c.startPage);
        w.press({c.fingerX.front(), 70, 0});
        for (size_t i = 1; i + 1 < c.fingerX.size(); ++i) w.moveTo({c.fingerX[i], 70, 0});
        w.release({c.fingerX.back(), 70, 0});
        w.run(1.5);
        EXPECT_EQ(w.s().hIndex, c.endPage);
        EXPECT_NEAR(w.pages(), c.endPage, 1e-4);
    }
}

TEST(SnapScrollRect, HeldBetweenPagesTheIndexAlternatesUnlessTheWeightIsOneHalf) {
    for (const float weight : {0.1f, 0.5f}) {
        SCOPED_TRACE(weight);
        Scroller w;
        SnapScrollRect& s = w.s();
        s.scrollWeight = weight;
        s.dragging = true;  // held still by a finger, 2.3 pages along
        s.setNormalizedPosition({s.hPerPage * 2.3f, 0});
        for (int i = 0; i < 8; ++i) w.step();
        if (weight < 0.5f) {
            EXPECT_EQ(w.reported, (std::vector<int>{1, 2, 3, 2, 3, 2, 3, 2}));
        } else {
            EXPECT_EQ(w.reported, (std::vector<int>{1, 2}));
        }
    }
}

}  // namespace
