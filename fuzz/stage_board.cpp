// Stage strings and the board model under arbitrary input.
//
// Input: a stage string up to the first line feed; after it one byte of active colours, eight
// bytes of seed, then moves (a byte that picks turn or exchange and by how much, and the bytes
// that pick the cells).
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "fuzz/targets.h"
#include "platform/base/random.h"
#include "puzzle/board.h"
#include "puzzle/board_generation.h"
#include "puzzle/stage_string.h"

namespace fuzz {
namespace {

using puzzle::Board;
using puzzle::StageShape;

// Every home position of the shape's cells stands on the board exactly once, turned 0..3.
void requireEveryHomeOnce(const Board& board, const StageShape& shape) {
    std::vector<int> seen(static_cast<size_t>(shape.positions()), 0);
    for (int k = 0; k < board.positions(); ++k) {
        const puzzle::Tile* tile = board.tileAt(k);
        require((tile != nullptr) == shape.cells[static_cast<size_t>(k)],
                "a tile stands on every cell and on no gap");
        if (!tile) continue;
        require(tile->q >= 0 && tile->q < 4, "quarter turns stay within 0..3");
        require(tile->home >= 0 && tile->home < shape.positions() &&
                    shape.cells[static_cast<size_t>(tile->home)],
                "a tile's home is a cell");
        ++seen[static_cast<size_t>(tile->home)];
    }
    for (int k = 0; k < shape.positions(); ++k) {
        require(seen[static_cast<size_t>(k)] == (shape.cells[static_cast<size_t>(k)] ? 1 : 0),
                "every home is on the board once");
    }
}

// Takes a generated board through the moves in rest, checking the homes after each one, and then
// solves it by exchanges and turns alone. Fewer than nine bytes cannot hold the colours and the
// seed, so such input plays nothing.
void playBoard(const StageShape& shape, std::string_view rest) {
    if (rest.size() < 9) return;
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(rest[i]); };
    std::array<bool, 4> active{};
    // Bit c switches colour c on and the upper four bits are ignored: 0x05 gives colours 0 and 2,
    // while 0xF0 gives none and falls back to all four below.
    for (size_t c = 0; c < 4; ++c) active[c] = (byte(0) >> c & 1) != 0;
    if (std::none_of(active.begin(), active.end(), [](bool a) { return a; }))
        active = {true, true, true, true};
    uint64_t seed = 0;
    std::memcpy(&seed, rest.data() + 1, sizeof seed);
    rt::Random rng(seed);

    Board board = puzzle::generateBoard(shape, puzzle::bufferHalfs(active), rng);
    require(board.isSolved(), "a generated board is solved");
    for (int k : board.cellPositions())
        require(board.isCorrect(k), "a generated tile is at home, upright");
    requireEveryHomeOnce(board, shape);

    const std::vector<int> cells = board.cellPositions();
    require(static_cast<int>(cells.size()) == shape.cellCount(), "one tile per cell");
    // Without cells the remainders below would divide by zero.
    if (cells.empty()) return;
    // Three bytes make a move, and an incomplete one at the end is dropped. Both picks may name
    // the same cell, so exchanging a tile with itself is tried too.
    for (size_t i = 9; i + 2 < rest.size(); i += 3) {
        const int a = cells[byte(i + 1) % cells.size()];
        const int b = cells[byte(i + 2) % cells.size()];
        if (byte(i) & 1) {
            board.exchange(a, b);
        } else {
            // Gives -4 to 4 quarter turns, so full turns and backward ones are covered: byte 6 has
            // bit 0 clear, and 6 >> 1 = 3 becomes 3 - 4 = -1.
            board.turn(a, (byte(i) >> 1) % 9 - 4);
        }
        requireEveryHomeOnce(board, shape);
    }
    // Turning every tile upright and sending each home solves the board again.
    for (int k : cells) {
        while (board.tileAt(k)->home != k) board.exchange(k, board.tileAt(k)->home);
        // The exchange loop ends because each pass puts one tile on its own home, and as homes are
        // unique, no placed tile is moved away again. The tile now at k still has its turns, which
        // -q takes back to 0.
        board.turn(k, -board.tileAt(k)->q);
    }
    require(board.isSolved(), "every tile back at home and upright is the solved board");
}

// A shape straight from bytes: printing accepts exactly the shapes a stage string can hold.
void printArbitraryShape(std::string_view bytes) {
    if (bytes.size() < 2) return;
    StageShape shape;
    // The signed cast lets sizes be negative: byte 0xFF becomes -1.
    shape.width = static_cast<int8_t>(bytes[0]);
    shape.height = static_cast<int8_t>(bytes[1]);
    for (size_t i = 2; i < bytes.size() && i < 64; ++i) shape.cells.push_back(bytes[i] & 1);
    // The bounds are tested before positions() is called, and the cell count, at most 62 here,
    // must match the size exactly.
    const bool holdable = shape.width >= 1 && shape.width <= puzzle::kMaxStageWidth &&
                          shape.height >= 1 && shape.height <= puzzle::kMaxStageHeight &&
                          static_cast<int>(shape.cells.size()) == shape.positions();
    try {
        // A refusal arrives as std::invalid_argument, whereas require aborts instead of throwing,
        // so the catch cannot hide a failed check.
        const std::string text = puzzle::toStageString(shape);
        require(holdable, "only a shape a stage string can hold is printed");
        const puzzle::StageParse back = puzzle::parseStageString(text);
        require(back && *back.shape == shape, "a printed shape parses back to itself");
    } catch (const std::invalid_argument&) {
        require(!holdable, "a shape a stage string can hold is printed");
    }
}

}  // namespace

int stageBoard(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Without a line feed the whole input is the stage string and rest stays empty, so playBoard
    // returns at once.
    const size_t lineEnd = input.find('\n');
    const std::string_view text = input.substr(0, lineEnd);
    const std::string_view rest =
        lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);

    const puzzle::StageParse parsed = puzzle::parseStageString(text);
    require(parsed.shape.has_value() == parsed.error.empty(), "a parse gives a shape or a reason");
    if (parsed) {
        const StageShape& shape = *parsed.shape;
        const std::string printed = puzzle::toStageString(shape);
        require(text.substr(0, printed.size()) == printed,
                "the printed stage string is the text read, without what followed it");
        require(*puzzle::parseStageString(printed).shape == shape, "print then parse is the shape");
        playBoard(shape, rest);
    }
    printArbitraryShape(input);
    (void)puzzle::splitStageList(input);
    return 0;
}

}  // namespace fuzz
