/*
 * Converts between stage strings and StageShape, and splits a stage list into lines.
 * parseStageString reports the first problem it meets as a message, while toStageString throws on
 * a shape it cannot encode. Both keep the cells in reading order, so a parsed shape is written
 * back as the same text, less whatever trailed the flags.
 */
#include "puzzle/stage_string.h"

#include <algorithm>
#include <stdexcept>

namespace puzzle {

bool StageShape::isCell(int column, int row) const {
    // Lets neighbour tests ask about column -1 or row height and get a gap; unchecked, column -1
    // of row 1 would read the last cell of row 0.
    if (column < 0 || column >= width || row < 0 || row >= height) return false;
    return cells[static_cast<size_t>(row * width + column)];
}

int StageShape::cellCount() const {
    return static_cast<int>(std::count(cells.begin(), cells.end(), true));
}

// A shape without cells passes, as no cell can fail.
bool StageShape::everyCellHasANeighbour() const {
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            if (isCell(c, r) && !isCell(c - 1, r) && !isCell(c + 1, r) && !isCell(c, r - 1) &&
                !isCell(c, r + 1))
                return false;
    return true;
}

// A corner cell counts for both of its edges, so two opposite corners are enough; a shape without
// cells fails.
bool StageShape::fillsItsBox() const {
    bool top = false, bottom = false, left = false, right = false;
    for (int c = 0; c < width; ++c) {
        top = top || isCell(c, 0);
        bottom = bottom || isCell(c, height - 1);
    }
    for (int r = 0; r < height; ++r) {
        left = left || isCell(0, r);
        right = right || isCell(width - 1, r);
    }
    return top && bottom && left && right;
}

namespace {

StageParse reject(std::string message) {
    return {std::nullopt, std::move(message)};
}

// The digit's value when it lies in [1, max], otherwise 0.
int sizeDigit(char c, int max) {
    // Characters below '0' give a negative value, so they fail the range test like letters do.
    const int value = c - '0';
    return (value >= 1 && value <= max) ? value : 0;
}

}  // namespace

StageParse parseStageString(std::string_view text) {
    if (text.size() < 2) return reject("a stage string starts with a width and a height digit");
    const int width = sizeDigit(text[0], kMaxStageWidth);
    if (width == 0) return reject("the width must be a digit from 1 to 5");
    const int height = sizeDigit(text[1], kMaxStageHeight);
    if (height == 0) return reject("the height must be a digit from 1 to 7");

    const size_t flags = static_cast<size_t>(width * height);
    // The size test at the top guarantees two characters, so this unsigned subtraction cannot
    // wrap. A 5 x 7 stage needs 35 flags, 37 characters in all.
    if (text.size() - 2 < flags) {
        return reject("a " + std::to_string(width) + " x " + std::to_string(height) +
                      " stage needs " + std::to_string(flags) + " cell flags, found " +
                      std::to_string(text.size() - 2));
    }

    StageShape shape{width, height, std::vector<bool>(flags)};
    for (size_t k = 0; k < flags; ++k) {
        const char flag = text[2 + k];
        if (flag != '0' && flag != '1') {
            return reject("the cell flag at character " + std::to_string(2 + k) +
                          " is neither 0 nor 1");
        }
        shape.cells[k] = flag == '1';
    }
    return {std::move(shape), {}};
}

std::string toStageString(const StageShape& shape) {
    if (shape.width < 1 || shape.width > kMaxStageWidth || shape.height < 1 ||
        shape.height > kMaxStageHeight) {
        throw std::invalid_argument("a stage is 1 to 5 wide and 1 to 7 high");
    }
    // The flags are written as they stand, so a wrong count would give text that contradicts its
    // own size digits.
    if (shape.cells.size() != static_cast<size_t>(shape.positions())) {
        throw std::invalid_argument("a stage needs one cell flag per position");
    }
    std::string text;
    text.reserve(2 + shape.cells.size());
    text += static_cast<char>('0' + shape.width);
    text += static_cast<char>('0' + shape.height);
    for (bool cell : shape.cells) text += cell ? '1' : '0';
    return text;
}

std::vector<std::string> splitStageList(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        // After a final line feed start equals the text's size, which substr accepts and turns
        // into the empty last entry.
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            return lines;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace puzzle
