#include <gtest/gtest.h>

#include <stdexcept>

#include "puzzle/board.h"
#include "tests/puzzle_model/halves.h"

namespace puzzle {
namespace {

constexpr Colour kBlue = Colour::Blue;
constexpr Colour kRed = Colour::Red;
constexpr Colour kGreen = Colour::Green;

StageShape shapeOf(std::string_view stage) {
    return *parseStageString(stage).shape;
}

// Four halves per position, slot order top, right, bottom, left; gaps get filler halves.
Board boardOf(std::string_view stage, std::vector<std::array<Half, 4>> tiles) {
    std::vector<Half> slots;
    for (const auto& t : tiles) slots.insert(slots.end(), t.begin(), t.end());
    return Board(shapeOf(stage), slots);
}

// Two tiles side by side whose shared edge joins `left` (right half of tile 0) and `right`
// (left half of tile 1); every other half is a border half.
Board pair(Half left, Half right) {
    return boardOf("2111", {{big(kGreen), left, big(kGreen), big(kGreen)},
                            {big(kGreen), big(kGreen), big(kGreen), right}});
}

TEST(Sides, SlotLiesOnSidePlusQuarterTurns) {
    for (int q = 0; q < 4; ++q) {
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(sideOfSlot(s, q), (s + q) % 4);
            EXPECT_EQ(slotOnSide(sideOfSlot(s, q), q), s);
        }
    }
    EXPECT_EQ(sideOfSlot(kLeft, 1), kTop);  // a right turn carries the left half to the top
    EXPECT_EQ(sideOfSlot(kTop, -1), kLeft);
    EXPECT_EQ(oppositeSide(kTop), kBottom);
    EXPECT_EQ(oppositeSide(kLeft), kRight);
}

TEST(Sides, TurningMovesHalvesClockwise) {
    Tile tile{{big(kBlue), small(kBlue), big(kRed), small(kRed)}};
    tile.turnRight();
    EXPECT_EQ(tile.q, 1);
    EXPECT_EQ(tile.halfOnSide(kRight), big(kBlue));
    EXPECT_EQ(tile.halfOnSide(kTop), small(kRed));
    tile.turnLeft();
    tile.turnLeft();
    EXPECT_EQ(tile.q, 3);
    EXPECT_EQ(tile.halfOnSide(kLeft), big(kBlue));
}

TEST(Halves, MatchOnlySameColourOtherSize) {
    EXPECT_TRUE(halvesMatch(big(kBlue), small(kBlue)));
    EXPECT_TRUE(halvesMatch(small(kRed), big(kRed)));
    EXPECT_FALSE(halvesMatch(big(kBlue), big(kBlue)));
    EXPECT_FALSE(halvesMatch(small(kBlue), small(kBlue)));
    EXPECT_FALSE(halvesMatch(small(kBlue), big(kRed)));

    EXPECT_EQ(findMatch(big(kRed)), small(kRed));
    EXPECT_EQ(findMatch(small(kRed)), big(kRed));
    EXPECT_EQ(findMatch("small", "yellow"), big(Colour::Yellow));
    EXPECT_EQ(findMatch("big", "green"), small(kGreen));
    EXPECT_EQ(findMatch("half", "green"), small(kGreen));  // any other name counts as big
    EXPECT_EQ(findMatch("small", "purple"), std::nullopt);
    EXPECT_EQ(findMatch("small", ""), std::nullopt);
}

TEST(Halves, TagsAndNames) {
    EXPECT_EQ(colourTag(kBlue), "blue");
    EXPECT_EQ(colourTag(kGreen), "green");
    EXPECT_EQ(colourTag(kRed), "red");
    EXPECT_EQ(colourTag(Colour::Yellow), "yellow");
    for (Colour c : kColours) EXPECT_EQ(colourFromTag(colourTag(c)), c);
    EXPECT_EQ(colourFromTag("Blue"), std::nullopt);
    EXPECT_EQ(sizeName(Size::Big), "big");
    EXPECT_EQ(sizeName(Size::Small), "small");
}

TEST(Halves, BufferHoldsBigThenSmallOfEachActiveColourInOrder) {
    EXPECT_EQ(bufferHalfs({true, true, true, true}),
              (std::vector<Half>{big(kBlue), small(kBlue), big(kGreen), small(kGreen), big(kRed),
                                 small(kRed), big(Colour::Yellow), small(Colour::Yellow)}));
    EXPECT_EQ(bufferHalfs({false, false, true, false}),
              (std::vector<Half>{big(kRed), small(kRed)}));
    EXPECT_TRUE(bufferHalfs({false, false, false, false}).empty());
}

TEST(BoardRules, SharedEdgeMatchesOnlyBigWithSmallOfOneColour) {
    struct Case {
        Half left, right;
        bool matched;
    };
    const Case cases[] = {
        {big(kBlue), small(kBlue), true},   {small(kRed), big(kRed), true},
        {big(kBlue), big(kBlue), false},    {small(kBlue), small(kBlue), false},
        {small(kBlue), big(kGreen), false}, {big(kRed), small(kBlue), false},
    };
    for (const Case& c : cases) {
        const Board board = pair(c.left, c.right);
        EXPECT_EQ(board.isMatched(0, kRight), c.matched);
        EXPECT_EQ(board.isMatched(1, kLeft), c.matched);
        // Border halves are free, so the shared edge alone decides.
        EXPECT_EQ(board.isGood(0), c.matched);
        EXPECT_EQ(board.isGood(1), c.matched);
        EXPECT_EQ(board.isSolved(), c.matched);
    }
}

TEST(BoardRules, HalvesAtTheBorderOrNextToAGapAreFree) {
    // 3 × 2 with a gap at the top right: 1 1 0 / 1 1 1.
    std::vector<std::array<Half, 4>> tiles(6, {big(kRed), big(kRed), big(kRed), big(kRed)});
    const Board board = boardOf("32110111", tiles);
    EXPECT_TRUE(board.isFree(0, kTop));
    EXPECT_TRUE(board.isFree(0, kLeft));
    EXPECT_FALSE(board.isFree(0, kRight));
    EXPECT_TRUE(board.isFree(1, kRight));  // position 2 is a gap
    EXPECT_TRUE(board.isFree(5, kTop));    // above it, the same gap
    EXPECT_FALSE(board.isFree(5, kLeft));
    EXPECT_EQ(board.facingHalf(1, kRight), std::nullopt);
    EXPECT_EQ(board.facingHalf(4, kTop), big(kRed));
    // A free half is not matched; big against big everywhere leaves no tile good.
    EXPECT_FALSE(board.isMatched(0, kTop));
    for (int k : board.cellPositions()) EXPECT_FALSE(board.isGood(k)) << k;
}

TEST(BoardRules, FacingHalfFollowsTheNeighboursTurn) {
    // Tile 1 carries the blue small half in its top slot; turned left once it faces tile 0.
    Board board = boardOf("2111", {{big(kGreen), big(kBlue), big(kGreen), big(kGreen)},
                                   {small(kBlue), big(kRed), big(kRed), big(kRed)}});
    EXPECT_FALSE(board.isGood(0));
    board.turn(1, -1);
    EXPECT_EQ(board.facingHalf(0, kRight), small(kBlue));
    EXPECT_TRUE(board.isSolved());
}

TEST(BoardRules, AnySolvedArrangementCounts) {
    Board board = pair(big(kBlue), small(kBlue));
    ASSERT_TRUE(board.isSolved());
    board.exchange(0, 1);
    EXPECT_FALSE(board.isSolved());
    // Both tiles half-way round: the blue halves meet again, on the other tiles' sides.
    board.turn(0, 2);
    board.turn(1, 2);
    EXPECT_TRUE(board.isSolved());
    EXPECT_FALSE(board.isCorrect(0));
    EXPECT_FALSE(board.isCorrect(1));
}

TEST(BoardRules, CorrectMeansAtHomeAndUpright) {
    Board board = pair(big(kBlue), small(kBlue));
    EXPECT_TRUE(board.isCorrect(0));
    board.turn(0, 1);
    EXPECT_FALSE(board.isCorrect(0));
    board.turn(0, 3);
    EXPECT_TRUE(board.isCorrect(0));
    board.exchange(0, 1);
    EXPECT_FALSE(board.isCorrect(0));
    EXPECT_EQ(board.tileAt(0)->home, 1);
    board.exchange(0, 1);
    EXPECT_TRUE(board.isCorrect(0));
    EXPECT_TRUE(board.isCorrect(1));
}

TEST(BoardRules, GapsHoldNoTileAndRefuseMoves) {
    std::vector<std::array<Half, 4>> tiles(3, {big(kRed), small(kRed), big(kRed), small(kRed)});
    Board board = boardOf("31101", tiles);
    EXPECT_EQ(board.tileAt(1), nullptr);
    EXPECT_FALSE(board.isGood(1));
    EXPECT_FALSE(board.isCorrect(1));
    EXPECT_EQ(board.cellPositions(), (std::vector<int>{0, 2}));
    EXPECT_THROW(board.turn(1, 1), std::invalid_argument);
    EXPECT_THROW(board.exchange(0, 1), std::invalid_argument);
    EXPECT_THROW(board.tileAt(3), std::out_of_range);
    EXPECT_THROW(board.isGood(-1), std::out_of_range);
    // Two cells without neighbours: every half is free, so the board counts as solved.
    EXPECT_TRUE(board.isSolved());
}

TEST(BoardRules, RejectsHalvesThatDoNotCoverTheGrid) {
    const std::vector<Half> three(12, big(kRed));  // three positions' worth
    EXPECT_THROW(Board(shapeOf("221111"), three), std::invalid_argument);
}

}  // namespace
}  // namespace puzzle
