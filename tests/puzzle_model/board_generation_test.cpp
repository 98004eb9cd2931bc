/*
 * Checks how a board is filled with halves drawn from a seeded random source. Two sources given
 * the same seed start in step: one feeds the generator, the other is replayed by the test to
 * predict the halves. Further tests look only at the result over many seeds: neighbours join, the
 * board starts solved, and each tile is at home and upright. The last ones narrow the list of
 * halves to one colour, then to none.
 */
#include "puzzle/board_generation.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace puzzle {
namespace {

// Eight entries, a big and a small half for each of the four colours, which is why the replays
// below draw with range(0, 8).
const std::vector<Half> kAllColours = bufferHalfs({true, true, true, true});

// The parse result is dereferenced unchecked, so the stage string has to be a valid one.
StageShape shapeOf(std::string_view stage) {
    return *parseStageString(stage).shape;
}

TEST(Generation, FollowsTheDrawSequenceOfTheGame) {
    // Every slot takes one draw, even where the match of its neighbour replaces it.
    for (auto [w, h] : {std::pair{5, 7}, {1, 7}, {5, 1}, {3, 2}, {1, 1}}) {
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            rt::Random rng(seed);
            rt::Random replay(seed);
            const GeneratedBoard board = generateHalves(w, h, kAllColours, rng);
            ASSERT_EQ(board.slots.size(), static_cast<size_t>(4 * w * h));
            for (int k = 0; k < w * h; ++k) {
                for (int s = 0; s < 4; ++s) {
                    // Draw first, even if the value is then overridden: skipping it would put the
                    // replay out of step with the generator for all later slots.
                    Half expected = kAllColours[static_cast<size_t>(replay.range(0, 8))];
                    // k / w is the row and k % w the column. On a 5 wide board position 6 is row
                    // 1, column 1: its top answers the bottom of position 1 and its left the right
                    // of position 5.
                    if (s == kTop && k / w >= 1) expected = findMatch(board.slot(k - w, kBottom));
                    if (s == kLeft && k % w >= 1) expected = findMatch(board.slot(k - 1, kRight));
                    ASSERT_EQ(board.slot(k, s), expected)
                        << w << "x" << h << " seed " << seed << " position " << k << " slot " << s;
                }
            }
            EXPECT_EQ(rng.next(), replay.next()) << "the generator drew more than one per slot";
        }
    }
}

TEST(Generation, FirstPositionKeepsFourDrawnHalves) {
    rt::Random rng(77);
    rt::Random replay(77);
    const GeneratedBoard board = generateHalves(4, 4, kAllColours, rng);
    // Position 0 has no neighbour above or to the left, so none of its draws is replaced.
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(board.slot(0, s), kAllColours[static_cast<size_t>(replay.range(0, 8))]);
    }
}

TEST(Generation, EverySharedEdgeJoinsComplementaryHalves) {
    for (uint64_t seed = 0; seed < 200; ++seed) {
        rt::Random rng(seed);
        const GeneratedBoard board = generateHalves(5, 7, kAllColours, rng);
        for (int k = 0; k < 35; ++k) {
            // Looking only right and down visits each shared edge once: 28 side by side and 30
            // stacked on a 5 × 7 board.
            if (k % 5 < 4) {
                ASSERT_TRUE(halvesMatch(board.slot(k, kRight), board.slot(k + 1, kLeft)));
            }
            if (k / 5 < 6) {
                ASSERT_TRUE(halvesMatch(board.slot(k, kBottom), board.slot(k + 5, kTop)));
            }
        }
    }
}

TEST(Generation, BoardsStartSolvedUprightAndAtHome) {
    const char* stages[] = {
        "5711111111111111111111111111111111111",  // full 5 × 7
        "5711111111111010111111101011111110101",  // the default stage, with gaps
        "17"
        "1111111",  // one column
        "51"
        "11111",  // one row
        "33"
        "010111010",  // a cross
        "1211",
    };
    for (const char* stage : stages) {
        const StageShape shape = shapeOf(stage);
        for (uint64_t seed = 0; seed < 100; ++seed) {
            rt::Random rng(seed);
            const Board board = generateBoard(shape, kAllColours, rng);
            ASSERT_TRUE(board.isSolved()) << stage << " seed " << seed;
            ASSERT_EQ(static_cast<int>(board.cellPositions().size()), shape.cellCount());
            for (int k = 0; k < shape.positions(); ++k) {
                ASSERT_EQ(board.isCell(k), shape.cells[static_cast<size_t>(k)]);
                if (board.isCell(k)) {
                    // Stricter than isSolved(), which also accepts tiles that match away from home
                    // or turned.
                    ASSERT_TRUE(board.isCorrect(k)) << stage << " " << k;
                }
            }
        }
    }
}

TEST(Generation, OneActiveColourGivesOnlyThatColourAndStillSolves) {
    // The flags run blue, green, red, yellow, so the list holds just the two yellow halves. The
    // match of either is the other, so neighbours can still join.
    const std::vector<Half> yellow = bufferHalfs({false, false, false, true});
    for (uint64_t seed = 0; seed < 50; ++seed) {
        rt::Random rng(seed);
        const Board board =
            generateBoard(shapeOf("5711111111111010111111101011111110101"), yellow, rng);
        EXPECT_TRUE(board.isSolved());
        for (int k : board.cellPositions()) {
            for (const Half& half : board.tileAt(k)->halves) ASSERT_EQ(half.colour, Colour::Yellow);
        }
    }
}

TEST(Generation, RefusesAnEmptyHalfListOrGrid) {
    rt::Random rng(1);
    EXPECT_THROW(generateHalves(2, 2, {}, rng), std::invalid_argument);
    EXPECT_THROW(generateHalves(0, 2, kAllColours, rng), std::invalid_argument);
}

}  // namespace
}  // namespace puzzle
