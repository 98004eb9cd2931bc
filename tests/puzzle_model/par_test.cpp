// The par of a turning board against every combination of turns on small boards.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/random.h"
#include "puzzle/board.h"
#include "puzzle/board_generation.h"
#include "puzzle/stage_string.h"

namespace puzzle {
namespace {

// Every turn of every tile tried, counting the turns up like an odometer: the fewest clockwise
// taps that leave the board solved.
std::optional<int> bruteForceTaps(Board board) {
    const std::vector<int> cells = board.cellPositions();
    std::vector<int> turns(cells.size(), 0);
    std::optional<int> best;
    int taps = 0;
    while (true) {
        if ((!best || taps < *best) && board.isSolved()) best = taps;
        size_t i = 0;
        for (; i < cells.size(); ++i) {
            board.turn(cells[i], 1);  // four turns bring a tile back
            if (++turns[i] < 4) {
                ++taps;
                break;
            }
            turns[i] = 0;
            taps -= 3;
        }
        if (i == cells.size()) return best;
    }
}

std::vector<Half> halvesOf(int colours) {
    std::vector<Half> out;
    for (int c = 0; c < colours; ++c) {
        out.push_back({kColours[static_cast<size_t>(c)], Size::Big});
        out.push_back({kColours[static_cast<size_t>(c)], Size::Small});
    }
    return out;
}

// Shapes with gaps and single rows or columns; one or two colours give boards that many turns
// solve, four colours boards that mostly only their home turns solve.
TEST(Par, EqualsTheFewestTapsOfEveryCombinationOnSmallShuffledBoards) {
    const char* stages[] = {"221111",      "32111111",   "23111111", "33111111111", "33111101111",
                            "33110111011", "4210111101", "141111",   "411111"};
    rt::Random rng(17);
    int checked = 0;
    for (const char* stage : stages) {
        const StageShape shape = *parseStageString(stage).shape;
        for (int colours : {1, 2, 4}) {
            Board first = generateBoard(shape, halvesOf(colours), rng);
            const int rounds = first.cellPositions().size() > 8 ? 2 : 6;  // 4^9 combinations
            for (int round = 0; round < rounds; ++round) {
                Board board = round == 0 ? first : generateBoard(shape, halvesOf(colours), rng);
                for (int cell : board.cellPositions()) board.turn(cell, rng.range(0, 4));
                const std::optional<int> expected = bruteForceTaps(board);
                ASSERT_TRUE(expected) << stage << ": a generated board is solvable";
                EXPECT_EQ(fewestTaps(board), expected)
                    << stage << " with " << colours << " colours, round " << round;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(Par, IsZeroForASolvedBoardAndAtMostTheTurnsBackHome) {
    rt::Random rng(3);
    const StageShape shape = *parseStageString("5711111111111010111111101011111110101").shape;
    Board board = generateBoard(shape, halvesOf(4), rng);
    EXPECT_EQ(fewestTaps(board), 0);
    int home = 0;
    for (int cell : board.cellPositions()) {
        const int t = rng.range(0, 4);
        board.turn(cell, t);
        home += (4 - t) % 4;
    }
    const std::optional<int> par = fewestTaps(board);
    ASSERT_TRUE(par);
    EXPECT_LE(*par, home);
}

TEST(Par, NoTurnsSolveABoardWhoseEdgeNeverMatches) {
    const StageShape shape = *parseStageString("2111").shape;
    const Half blue{Colour::Blue, Size::Big};
    std::vector<Half> slots(8, blue);  // big meets big whatever the turns
    EXPECT_EQ(fewestTaps(Board(shape, slots)), std::nullopt);
}

}  // namespace
}  // namespace puzzle
