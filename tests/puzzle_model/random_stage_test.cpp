/*
 * Checks the making of random stage shapes, from the grid helpers up to the whole generator.
 * Hand-made grids show which cells exist, when a cell counts as standing alone, and how the used
 * box is cropped into a stage string. The generator is then run once against a replayed seed and
 * thousands of times for the rules its shapes must keep.
 */
#include "puzzle/random_stage.h"

#include <gtest/gtest.h>

#include <set>

namespace puzzle {
namespace {

// Indexed by x, then y. The cells must lie on the 5 × 7 grid, as the indices are not checked here.
MakeData gridWith(std::initializer_list<std::pair<int, int>> cells) {
    MakeData grid{};
    for (auto [x, y] : cells) grid[static_cast<size_t>(x)][static_cast<size_t>(y)] = 1;
    return grid;
}

TEST(RandomShapeGrid, CellsExistOnlyOnTheGrid) {
    const MakeData grid = gridWith({{0, 0}, {4, 6}});
    EXPECT_TRUE(isTileExist(grid, 0, 0));
    EXPECT_TRUE(isTileExist(grid, 4, 6));
    EXPECT_FALSE(isTileExist(grid, 1, 0));
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {5, 6}, {4, 7}}) {
        EXPECT_FALSE(isTileExist(grid, x, y)) << x << "," << y;
    }
}

TEST(RandomShapeGrid, ErrorWhenSomeCellStandsAlone) {
    EXPECT_FALSE(CheckErorr(MakeData{}));
    EXPECT_FALSE(CheckErorr(gridWith({{1, 2}, {1, 3}})));
    EXPECT_FALSE(CheckErorr(gridWith({{3, 6}, {4, 6}})));  // at the far corner
    EXPECT_TRUE(CheckErorr(gridWith({{2, 2}})));
    EXPECT_TRUE(CheckErorr(gridWith({{1, 1}, {2, 2}})));  // diagonal neighbours do not count
    EXPECT_TRUE(CheckErorr(gridWith({{0, 0}, {1, 0}, {4, 6}})));
    // The place asked about is itself empty in both cases; only its neighbours count. (1, 2) is
    // directly above (1, 3) but diagonal to (2, 3).
    EXPECT_TRUE(CheckAround(gridWith({{1, 2}}), 1, 3));
    EXPECT_FALSE(CheckAround(gridWith({{1, 2}}), 2, 3));
}

TEST(RandomShapeGrid, SavesTheBoxAroundItsCells) {
    EXPECT_EQ(SaveData(gridWith({{1, 2}, {1, 3}})), "1211");
    // The box spans x 3 to 4 and y 4 to 5, hence "22"; its rows read 11, then 01.
    EXPECT_EQ(SaveData(gridWith({{3, 4}, {4, 4}, {4, 5}})),
              "22"
              "1101");
    EXPECT_EQ(SaveData(gridWith({{0, 0}, {4, 6}})),
              "57" + std::string(33, '0').insert(0, "1") + "1");
    EXPECT_EQ(SaveData(MakeData{}), std::nullopt);
}

TEST(RandomShape, NoRemovalLeavesTheFullRectangle) {
    // Find a seed whose first draws are W = 2, H = 2 and no removal attempts.
    for (uint64_t seed = 0;; ++seed) {
        rt::Random replay(seed);
        // The draws must come in the generator's order: width, height, removal attempts. The upper
        // bound is excluded, so about one seed in 60 fits (3 × 5 × 4 outcomes).
        if (replay.range(2, 5) != 2 || replay.range(2, 7) != 2 || replay.range(0, 4) != 0) continue;
        rt::Random rng(seed);
        EXPECT_EQ(MakeRandomStage(rng),
                  "22"
                  "1111");
        break;
    }
}

TEST(RandomShape, AlwaysAValidShapeOfConnectedPairs) {
    std::set<std::pair<int, int>> sizes;
    std::set<std::string> fullRectangles;
    rt::Random rng(2024);
    for (int i = 0; i < 5000; ++i) {
        const std::string stage = MakeRandomStage(rng);
        const StageParse parsed = parseStageString(stage);
        ASSERT_TRUE(parsed) << stage << ": " << parsed.error;
        // Two size digits and one digit per position, with nothing left over.
        ASSERT_EQ(stage.size(), static_cast<size_t>(2 + parsed.shape->positions())) << stage;
        const StageShape& shape = *parsed.shape;
        ASSERT_LE(shape.width, 4) << stage;
        ASSERT_LE(shape.height, 6) << stage;
        ASSERT_GE(shape.cellCount(), 2) << stage;
        ASSERT_TRUE(shape.everyCellHasANeighbour()) << stage;
        ASSERT_TRUE(shape.fillsItsBox()) << stage;
        sizes.insert({shape.width, shape.height});
        // Single rows and columns are left out, since the drawn sizes start at 2 and only cropping
        // gives a 1.
        if (shape.cellCount() == shape.positions() && shape.width >= 2 && shape.height >= 2) {
            fullRectangles.insert(stage);
        }
    }
    // Cropping reaches single rows and columns; every drawn rectangle turns up untouched too.
    EXPECT_TRUE(sizes.count({1, 2}) && sizes.count({2, 1}));
    // Widths 2 to 4 by heights 2 to 6.
    EXPECT_EQ(fullRectangles.size(), 3u * 5u);
}

}  // namespace
}  // namespace puzzle
