#include "puzzle/board_layout.h"

#include <gtest/gtest.h>

namespace puzzle {
namespace {

StageShape shapeOf(std::string_view stage) {
    return *parseStageString(stage).shape;
}

// Centre of the box around the remaining tiles once the container is laid out.
Point laidOutCentre(const StageShape& shape) {
    const BoardLayout layout = layoutBoard(shape);
    std::vector<Point> tiles;
    for (int k = 0; k < shape.positions(); ++k) {
        if (!shape.cells[static_cast<size_t>(k)]) continue;
        const Point local = homeTilePosition(k, shape.width);
        tiles.push_back({layout.position.x + local.x * layout.scale,
                         layout.position.y + local.y * layout.scale});
    }
    return FindCenterPoint(tiles);
}

TEST(BoardScale, MatchesTheTableForEverySize) {
    // Rows: width 1 to 5; columns: height 1 to 7.
    const float table[5][7] = {
        {1, 1, 1, 1, 0.8f, 0.6667f, 0.5714f},
        {1, 1, 1, 1, 0.8f, 0.6667f, 0.5714f},
        {0.7667f, 0.7667f, 0.7667f, 0.7667f, 0.7667f, 0.6667f, 0.5714f},
        {0.575f, 0.575f, 0.575f, 0.575f, 0.575f, 0.575f, 0.5714f},
        {0.46f, 0.46f, 0.46f, 0.46f, 0.46f, 0.46f, 0.46f},
    };
    for (int w = 1; w <= 5; ++w) {
        for (int h = 1; h <= 7; ++h) {
            EXPECT_NEAR(boardScale(w, h), table[w - 1][h - 1], 5e-5f) << w << "x" << h;
        }
    }
}

TEST(CenterPoint, IsTheMiddleOfTheEnclosingBox) {
    EXPECT_EQ(FindCenterPoint({}), (Point{0, 0}));
    EXPECT_EQ(FindCenterPoint({{3, -2}}), (Point{3, -2}));
    // The box, not the mean: a cluster on one side does not pull the centre.
    EXPECT_EQ(FindCenterPoint({{0, 0}, {1, 0}, {1, 1}, {10, 4}}), (Point{5, 2}));
    EXPECT_EQ(FindCenterPoint({{-4, 6}, {2, -2}}), (Point{-1, 2}));
}

TEST(BoardLayout, TilesStandOneDeltaApartRowsGoingDown) {
    EXPECT_EQ(homeTilePosition(0, 3), (Point{0, 0}));
    EXPECT_EQ(homeTilePosition(2, 3), (Point{2 * kTileDelta, 0}));
    EXPECT_EQ(homeTilePosition(4, 3), (Point{kTileDelta, -kTileDelta}));
}

TEST(BoardLayout, TwoStackedCellsKeepScaleOneAndSitOnTheViewCentre) {
    const BoardLayout layout = layoutBoard(shapeOf("1211"));
    EXPECT_FLOAT_EQ(layout.scale, 1);
    const Point centre = laidOutCentre(shapeOf("1211"));
    EXPECT_NEAR(centre.x, 0, 1e-5f);
    EXPECT_NEAR(centre.y, 0.2f, 1e-5f);
    // The upper tile sits half a spacing above the centre.
    EXPECT_NEAR(layout.position.y, 0.2f + kTileDelta / 2, 1e-5f);
}

TEST(BoardLayout, FullBoardIsScaledAndShiftedOntoTheCentre) {
    const BoardLayout layout = layoutBoard(shapeOf("5711111111111111111111111111111111111"));
    EXPECT_NEAR(layout.scale, 0.46f, 1e-6f);
    EXPECT_NEAR(layout.position.x, -2 * kTileDelta * 0.46f, 1e-4f);
    EXPECT_NEAR(layout.position.y, 3 * kTileDelta * 0.46f + 0.2f, 1e-4f);
}

TEST(BoardLayout, CentresTheRemainingTilesNotTheGrid) {
    const char* stages[] = {
        "33000111111",                            // empty top row
        "33110110110",                            // empty right column
        "5711111111111010111111101011111110101",  // the default stage
        "42"
        "10000001",  // two far corners
    };
    for (const char* stage : stages) {
        const Point centre = laidOutCentre(shapeOf(stage));
        EXPECT_NEAR(centre.x, 0, 1e-4f) << stage;
        EXPECT_NEAR(centre.y, 0.2f, 1e-4f) << stage;
    }
    // Empty top row: the container moves up by half a scaled spacing against the full grid.
    const BoardLayout full = layoutBoard(shapeOf("33111111111"));
    const BoardLayout gapped = layoutBoard(shapeOf("33000111111"));
    EXPECT_NEAR(gapped.position.y - full.position.y, kTileDelta * full.scale / 2, 1e-4f);
}

}  // namespace
}  // namespace puzzle
