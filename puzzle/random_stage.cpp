/*
 * Carves a random stage out of a full rectangle and writes it as a stage string. MakeRandomStage
 * clears random cells one at a time and undoes a removal when CheckErorr finds a cell left alone;
 * SaveData then crops the grid to what remains. Bounds are tested in isTileExist, so neighbour
 * lookups may step off the grid.
 */
#include "puzzle/random_stage.h"

#include <algorithm>

namespace puzzle {

bool isTileExist(const MakeData& makeData, int x, int y) {
    if (x < 0 || x >= MAX_X || y < 0 || y >= MAX_Y) return false;
    return makeData[static_cast<size_t>(x)][static_cast<size_t>(y)] != 0;
}

bool CheckAround(const MakeData& makeData, int x, int y) {
    return isTileExist(makeData, x - 1, y) || isTileExist(makeData, x + 1, y) ||
           isTileExist(makeData, x, y - 1) || isTileExist(makeData, x, y + 1);
}

bool CheckErorr(const MakeData& makeData) {
    for (int y = 0; y < MAX_Y; ++y) {
        for (int x = 0; x < MAX_X; ++x) {
            if (isTileExist(makeData, x, y) && !CheckAround(makeData, x, y)) return true;
        }
    }
    return false;
}

std::optional<std::string> SaveData(const MakeData& makeData) {
    int minX = MAX_X, maxX = -1, minY = MAX_Y, maxY = -1;
    for (int x = 0; x < MAX_X; ++x) {
        for (int y = 0; y < MAX_Y; ++y) {
            if (!isTileExist(makeData, x, y)) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return std::nullopt;

    std::string stage;
    // The grid is at most 5 by 7, so each size fits one digit: cells in columns 1 to 3 give '3'.
    stage += static_cast<char>('0' + (maxX - minX + 1));
    stage += static_cast<char>('0' + (maxY - minY + 1));
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) stage += isTileExist(makeData, x, y) ? '1' : '0';
    }
    return stage;
}

std::string MakeRandomStage(rt::Random& rng) {
    const int width = rng.range(2, 5);
    const int height = rng.range(2, 7);
    MakeData makeData{};
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y)
            makeData[static_cast<size_t>(x)][static_cast<size_t>(y)] = 1;
    }

    const int attempts = rng.range(0, width * height);
    // A draw may hit a gap again; that changes nothing, as the grid has already passed the check.
    for (int i = 0; i < attempts; ++i) {
        const int x = rng.range(0, width);
        const int y = rng.range(0, height);
        int& entry = makeData[static_cast<size_t>(x)][static_cast<size_t>(y)];
        entry = 0;
        // In a 2 x 2 block one corner can go, but removing the opposite one too would leave two
        // lone cells.
        if (CheckErorr(makeData)) entry = 1;
    }
    // The rectangle keeps at least two cells: the removal that would leave one alone is undone.
    return *SaveData(makeData);
}

}  // namespace puzzle
