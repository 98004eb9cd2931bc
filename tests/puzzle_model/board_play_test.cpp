// The board in play: turns and exchanges change what the rules find, and where each tile is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/board.h"
#include "tests/puzzle_model/halves.h"

namespace puzzle {
namespace {

// A solved 2 × 2 board: blue joins cells 0 and 1, red 0 and 2, green 1 and 3, yellow 2 and 3.
// Every border half is a big yellow, so only the four small halves can complete anything.
std::vector<Half> squareHalves() {
    const Half y = big(Colour::Yellow);
    return {
        y,
        big(Colour::Blue),
        big(Colour::Red),
        y,  // cell 0
        y,
        y,
        big(Colour::Green),
        small(Colour::Blue),  // cell 1
        small(Colour::Red),
        big(Colour::Yellow),
        y,
        y,  // cell 2
        small(Colour::Green),
        y,
        y,
        small(Colour::Yellow),  // cell 3
    };
}

struct Move {
    enum Kind { Turn, Upright, Exchange } kind;
    int a;
    int b = 0;  // the turns, or the other cell of an exchange
};

void play(Board& board, const std::vector<Move>& moves) {
    for (const Move& m : moves) {
        if (m.kind == Move::Turn) board.turn(m.a, m.b);
        if (m.kind == Move::Upright) board.turnUpright(m.a);
        if (m.kind == Move::Exchange) board.exchange(m.a, m.b);
    }
}

TEST(BoardInPlay, MovesChangeWhatTheRulesFind) {
    struct Case {
        std::string name;
        std::string stage;
        std::vector<Move> moves;
        bool solved;
        int good;
        int correct;
    };
    const Case cases[] = {
        {"as laid", "221111", {}, true, 4, 4},
        {"one tile turned", "221111", {{Move::Turn, 3, 1}}, false, 1, 3},
        {"turned all the way round", "221111", {{Move::Turn, 3, 4}}, true, 4, 4},
        {"turned left then upright",
         "221111",
         {{Move::Turn, 1, -1}, {Move::Upright, 1}},
         true,
         4,
         4},
        {"two tiles exchanged", "221111", {{Move::Exchange, 0, 3}}, false, 0, 2},
        {"exchanged back", "221111", {{Move::Exchange, 0, 3}, {Move::Exchange, 3, 0}}, true, 4, 4},
        // Cell 2 is a gap: the halves beside it are free.
        {"a gap", "221101", {}, true, 3, 3},
        {"a gap, a tile turned", "221101", {{Move::Turn, 0, 2}}, false, 1, 2},
        // A lone tile has only free halves: solved however it is turned, correct only upright.
        {"one cell", "1111", {{Move::Turn, 0, 3}}, true, 1, 0},
        {"one cell upright", "1111", {{Move::Turn, 0, 3}, {Move::Upright, 0}}, true, 1, 1},
    };
    for (const Case& c : cases) {
        const std::vector<Half> all = squareHalves();
        const StageShape shape = *parseStageString(c.stage).shape;
        Board board(shape, std::vector<Half>(all.begin(), all.begin() + 4 * shape.positions()));
        play(board, c.moves);
        EXPECT_EQ(board.isSolved(), c.solved) << c.name;
        EXPECT_EQ(board.goodCount(), c.good) << c.name;
        EXPECT_EQ(board.correctCount(), c.correct) << c.name;
    }
}

TEST(BoardInPlay, EachTileIsFoundWhereItWasMoved) {
    Board board(*parseStageString("221101").shape, squareHalves());
    board.exchange(0, 3);
    board.exchange(3, 1);
    board.turn(1, 2);
    EXPECT_EQ(board.cellOf(0), 1);
    EXPECT_EQ(board.cellOf(1), 3);
    EXPECT_EQ(board.cellOf(3), 0);
    EXPECT_EQ(board.cellOf(2), -1) << "no tile was made on the gap";
    EXPECT_EQ(board.tileAt(1)->home, 0);
    EXPECT_EQ(board.tileAt(1)->q, 2) << "a turn stays with the tile";
    board.exchange(1, 0);
    EXPECT_EQ(board.tileAt(0)->q, 2);
    EXPECT_THROW(board.turnUpright(2), std::invalid_argument);
}

}  // namespace
}  // namespace puzzle
