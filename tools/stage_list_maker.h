#pragma once
#include <string>
#include <vector>

namespace stagelist {

// Stages per page of the select screen.
inline constexpr int kPageSize = 15;
// Pages the list fills: 23 pages × 15 = 345 stages, every one on a page of its own.
inline constexpr int kPageCount = 23;

// The listed stages, page by page: each page climbs from a few tiles more than the one before
// to its hardest board, mixes sizes and ends on a picture (letters, hearts, whales, ...).
// The same list every run: designed tables plus variations from a fixed seed.
std::vector<std::string> makeStages();

// The StageData text: the stages joined by line feeds, with none after the last.
std::string makeStageList();

}  // namespace stagelist
