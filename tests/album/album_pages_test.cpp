// Which pages the album holds, where it opens, and the taps a replay keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/settings.h"
#include "progress/album.h"
#include "progress/stored_bool_array.h"

namespace {

using progress::AlbumPage;

constexpr int kStages = 100;  // six full pages a mode, and ten stages beyond them

void clear(rt::Settings& store, int mode, const std::vector<int>& stages) {
    std::vector<bool> cleared(kStages, false);
    for (int s : stages) cleared[static_cast<size_t>(s)] = true;
    ASSERT_TRUE(progress::storeBoolArray(store, "ISCLEAR" + std::to_string(mode + 1), cleared));
}

std::vector<int> page(int p) {
    std::vector<int> stages;
    for (int s = p * 15; s < p * 15 + 15; ++s) stages.push_back(s);
    return stages;
}

TEST(AlbumPages, OnlyPagesWithEveryStageClearedAreInTheAlbumTurningModeFirst) {
    auto store = rt::makeMemorySettings();
    EXPECT_TRUE(progress::colouredPages(*store, kStages).empty()) << "a fresh store";
    std::vector<int> turning = page(2);
    for (int s : page(0)) turning.push_back(s);
    for (int s = 15; s < 29; ++s) turning.push_back(s);   // page 1 is one stage short
    for (int s = 90; s < 100; ++s) turning.push_back(s);  // beyond the last full page
    clear(*store, 0, turning);
    clear(*store, 1, page(4));
    EXPECT_EQ(progress::colouredPages(*store, kStages),
              (std::vector<AlbumPage>{{0, 0}, {0, 2}, {1, 4}}));
    EXPECT_EQ(progress::albumPageCount(kStages), 12);
    // A cleared-flag array shorter than the stage list (stages added since) reads as not
    // cleared beyond its end.
    ASSERT_TRUE(progress::storeBoolArray(*store, "ISCLEAR2", std::vector<bool>(20, true)));
    EXPECT_EQ(progress::colouredPages(*store, kStages),
              (std::vector<AlbumPage>{{0, 0}, {0, 2}, {1, 0}}));
}

TEST(AlbumPages, TheAlbumOpensOnTheWantedPageElseTheLatestOfItsModeElseTheLatestOfAll) {
    const std::vector<AlbumPage> pages{{0, 0}, {0, 2}, {1, 4}};
    struct Case {
        AlbumPage wanted;
        int index;
    };
    for (const Case c : {Case{{0, 2}, 1}, Case{{1, 4}, 2}, Case{{0, 1}, 1}, Case{{0, -1}, 1},
                         Case{{1, 0}, 2}, Case{{2, 3}, 2}}) {
        EXPECT_EQ(progress::albumIndexToOpen(pages, c.wanted), c.index)
            << "mode " << c.wanted.mode << " page " << c.wanted.page;
    }
    EXPECT_EQ(progress::albumIndexToOpen({}, {0, 0}), -1);
    EXPECT_EQ(progress::albumIndexToOpen({{0, 3}}, {1, 0}), 0);
}

TEST(AlbumPages, ATapRecordIsKeptOnlyWhenItTookFewerTaps) {
    auto store = rt::makeMemorySettings();
    EXPECT_FALSE(progress::bestTaps(*store, 0, 7));
    EXPECT_TRUE(progress::recordTaps(*store, 0, 7, {20, 12}));
    EXPECT_FALSE(progress::recordTaps(*store, 0, 7, {20, 9})) << "as many taps is no record";
    EXPECT_FALSE(progress::recordTaps(*store, 0, 7, {25, 9}));
    EXPECT_TRUE(progress::recordTaps(*store, 0, 7, {14, 13}));
    const auto kept = progress::bestTaps(*store, 0, 7);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->taps, 14);
    EXPECT_EQ(kept->par, 13) << "the par of the board that record was set on";
    EXPECT_EQ(store->getInt("BESTTAPS7_1", -1), 14);
    EXPECT_FALSE(progress::bestTaps(*store, 1, 7)) << "each mode keeps its own";
    // A damaged value reads as no record, and a real one replaces it.
    store->setInt("BESTTAPS8_1", -5);
    store->setInt("BESTTAPSPAR8_1", 3);
    EXPECT_FALSE(progress::bestTaps(*store, 0, 8));
    EXPECT_TRUE(progress::recordTaps(*store, 0, 8, {30, 10}));
}

}  // namespace
