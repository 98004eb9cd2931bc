#pragma once
#include <array>
#include <optional>
#include <string>

#include "platform/base/random.h"
#include "puzzle/stage_string.h"

namespace puzzle {

// The random-shape grid: MAX_X columns by MAX_Y rows.
inline constexpr int MAX_X = kMaxStageWidth;
inline constexpr int MAX_Y = kMaxStageHeight;

// makeData[x][y], x the column and y the row; 1 marks a cell, 0 a gap.
using MakeData = std::array<std::array<int, MAX_Y>, MAX_X>;

// True when [x, y] lies on the grid and holds a cell.
bool isTileExist(const MakeData& makeData, int x, int y);
// True when a cell lies left, right, above or below [x, y].
bool CheckAround(const MakeData& makeData, int x, int y);
// True when some cell of the grid has no neighbouring cell.
bool CheckErorr(const MakeData& makeData);
// The stage string of the box around the grid's cells, or none when the grid holds no cell.
std::optional<std::string> SaveData(const MakeData& makeData);

// A random shape for the random mode: a W × H rectangle (W from [2, 5), H from [2, 7)) from
// which up to W·H − 1 random cells are taken away, each removal kept only while every cell
// still has a neighbour. The result has at least two cells and may fall into separate groups.
std::string MakeRandomStage(rt::Random& rng);

}  // namespace puzzle
