/*
 * Pins down the stage text format from both sides: what the parser accepts, what it refuses and
 * what the writer gives back. A stage is a width digit, a height digit and one 0 or 1 flag per
 * grid position. Later tests cover splitting a list into such texts and the two layout rules that
 * the stage list test relies on.
 */
#include "puzzle/stage_string.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace puzzle {
namespace {

TEST(StageString, ReadsSizeAndCellsRowByRowFromTheTop) {
    // Width 3 and height 2 call for six flags, read as the rows 110 and 011. isCell takes the
    // column first, so (2, 1) is the last flag.
    const StageParse parsed = parseStageString("32110011");
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(parsed.shape->width, 3);
    EXPECT_EQ(parsed.shape->height, 2);
    EXPECT_EQ(parsed.shape->cells, (std::vector<bool>{true, true, false, false, true, true}));
    EXPECT_TRUE(parsed.shape->isCell(0, 0));
    EXPECT_FALSE(parsed.shape->isCell(2, 0));
    EXPECT_TRUE(parsed.shape->isCell(2, 1));
    EXPECT_FALSE(parsed.shape->isCell(3, 1));  // off the grid
    EXPECT_EQ(parsed.shape->cellCount(), 4);
}

TEST(StageString, DefaultStageIsFiveBySevenWithItsGaps) {
    const StageParse parsed = parseStageString(kDefaultStageString);
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(parsed.shape->width, 5);
    EXPECT_EQ(parsed.shape->height, 7);
    EXPECT_EQ(parsed.shape->cellCount(), 29);
    // With 29 cells in 35 positions there are six gaps. Column 1 of row 2 is flag 2 * 5 + 1 = 11,
    // counted from 0.
    EXPECT_FALSE(parsed.shape->isCell(1, 2));
    EXPECT_TRUE(parsed.shape->isCell(1, 3));
    EXPECT_EQ(toStageString(*parsed.shape), kDefaultStageString);
}

TEST(StageString, IgnoresWhatFollowsTheLastFlag) {
    // A 1 by 2 stage ends after two flags, so even the valid flags 00 at the end of the last text
    // are dropped. Writing the shape back shows that nothing extra was kept.
    for (const char* text : {"1211\r", "1211\r\n", "1211xyz", "121100"}) {
        const StageParse parsed = parseStageString(text);
        ASSERT_TRUE(parsed) << text << ": " << parsed.error;
        EXPECT_EQ(toStageString(*parsed.shape), "1211") << text;
    }
}

TEST(StageString, RejectsMalformedText) {
    struct Case {
        const char* text;
        const char* why;
    };
    // Position decides whether a carriage return matters: in 2211\r1 it stands where the third of
    // four flags belongs, so the text is refused, while one after the last flag is ignored.
    const Case cases[] = {
        {"", "empty"},
        {"5", "height missing"},
        {"a211", "width not a digit"},
        {"0211", "width 0"},
        {"6111111", "width 6"},
        {"1a11", "height not a digit"},
        {"1011", "height 0"},
        {"1811111111", "height 8"},
        {"22", "no flags"},
        {"22111", "one flag short"},
        {"2211\r1", "carriage return before the last flag"},
        {"22112", "flag 2"},
        {"2211 1", "blank flag"},
        {"-211", "minus sign"},
    };
    for (const Case& c : cases) {
        const StageParse parsed = parseStageString(c.text);
        EXPECT_FALSE(parsed) << c.why;
        // A refusal must also carry a message, since other tests print it when a parse fails.
        EXPECT_FALSE(parsed.error.empty()) << c.why;
    }
}

TEST(StageString, WritesEveryShapeItReads) {
    // These texts have nothing after their last flag, so the round trip must return them
    // unchanged, up to the 5 by 7 limit.
    for (const char* text : {"1211", "2111", "5711111111111111111111111111111111111", "31101"}) {
        const StageParse parsed = parseStageString(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(toStageString(*parsed.shape), text);
    }
}

TEST(StageString, RefusesToWriteAShapeNoStageStringHolds) {
    // The first three shapes have as many flags as width times height, so their size alone must
    // cause the throw. The last has a valid size but three flags for four positions.
    EXPECT_THROW(toStageString({6, 1, std::vector<bool>(6, true)}), std::invalid_argument);
    EXPECT_THROW(toStageString({1, 8, std::vector<bool>(8, true)}), std::invalid_argument);
    EXPECT_THROW(toStageString({0, 1, {}}), std::invalid_argument);
    EXPECT_THROW(toStageString({2, 2, std::vector<bool>(3, true)}), std::invalid_argument);
}

TEST(StageList, SplitsAtLineFeedsOnly) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(splitStageList("1211\n2111"), (Lines{"1211", "2111"}));
    // Carriage returns stay on the lines; the parser then ignores them after the last flag, so a
    // list with CRLF endings still reads.
    EXPECT_EQ(splitStageList("1211\r\n2111\r"), (Lines{"1211\r", "2111\r"}));
    // A final line feed makes an empty last stage, and empty text one empty stage.
    EXPECT_EQ(splitStageList("1211\n"), (Lines{"1211", ""}));
    EXPECT_EQ(splitStageList(""), (Lines{""}));
    // Line feeds separate stages rather than end them, so two in a row leave an empty stage
    // between, which the parser would refuse.
    EXPECT_EQ(splitStageList("1211\n\n2111"), (Lines{"1211", "", "2111"}));
}

}  // namespace
}  // namespace puzzle

namespace puzzle {
namespace {

TEST(StageShapeRules, LoneCellsAndEmptyOuterRowsOrColumnsAreSeen) {
    struct Case {
        const char* stage;
        // Only cells sharing a side count: in 33110110001 the corner cell touches the 2 by 2 block
        // diagonally and is still alone.
        bool everyCellHasANeighbour;
        // False when an outer row or column has no cell, meaning a smaller grid could hold the
        // same stage. One cell is enough to fill both a row and a column, as that lone corner
        // does.
        bool fillsItsBox;
    } cases[] = {
        {"2111", true, true},          // two cells side by side
        {"1211", true, true},          // two cells stacked
        {"33101010101", false, true},  // corners and centre: every cell alone
        {"22"
         "1001",
         false, true},                 // a diagonal pair does not count
        {"33110110000", true, false},  // the bottom row and right column are empty
        {"33011011000", true, false},  // the bottom row and left column are empty
        {"33110110001", false, true},  // a lone corner cell fills the box but has no neighbour
    };
    for (const Case& c : cases) {
        const StageParse parsed = parseStageString(c.stage);
        ASSERT_TRUE(parsed) << c.stage << ": " << parsed.error;
        EXPECT_EQ(parsed.shape->everyCellHasANeighbour(), c.everyCellHasANeighbour) << c.stage;
        EXPECT_EQ(parsed.shape->fillsItsBox(), c.fillsItsBox) << c.stage;
    }
}

}  // namespace
}  // namespace puzzle
