// The screens and states a player meets, each reached by a short QA script from a fresh start
// (the opening story already seen, unless the state is the story itself).
#pragma once
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace layout {

struct Screen {
    std::string name;    // a test name: letters, digits and underscores
    std::string script;  // QA script lines (see rt::ScriptRunner)
    bool debug = false;  // with the puzzle's debug controls (a quick clear)
};

const std::vector<Screen>& screens();

// A stage of every board size the stage list holds.
struct BoardStage {
    const char* size;  // columns x rows
    int stage;
};
inline constexpr BoardStage kBoardStages[] = {
    {"1x2", 0},  {"1x3", 2},  {"1x4", 15},  {"1x5", 30},  {"1x7", 62},  {"2x1", 1},  {"2x2", 16},
    {"2x3", 4},  {"2x4", 9},  {"2x5", 58},  {"2x6", 72},  {"2x7", 88},  {"3x1", 3},  {"3x2", 6},
    {"3x3", 13}, {"3x4", 43}, {"3x5", 53},  {"3x6", 73},  {"3x7", 115}, {"4x1", 17}, {"4x2", 11},
    {"4x3", 40}, {"4x4", 71}, {"4x5", 101}, {"4x6", 133}, {"4x7", 190}, {"5x1", 31}, {"5x2", 42},
    {"5x3", 59}, {"5x4", 89}, {"5x5", 104}, {"5x6", 134}, {"5x7", 116}};

// The screen shapes the game is laid out for (portrait width : height), as the canvas the game
// gets on them: the design's 640 units wide and taller, or its 1136 units high and wider. Tall
// phones have a notch or camera above and a home bar below; `safe` is what they cover, in canvas
// units (390 x 844 points with 47 above and 34 below, 412 x 962 with 32 above and 16 below).
struct CanvasShape {
    const char* name;  // letters, digits and underscores
    float width, height;
    rt::Insets safe;
};
inline constexpr CanvasShape kCanvasShapes[] = {
    {"9x16", 640, 1136, {}},  // the design
    {"9x19_5", 640, 1386.7f, {77, 0, 56, 0}},
    {"9x21", 640, 1493.3f, {50, 0, 25, 0}},
    {"3x4", 852, 1136, {}},
};

}  // namespace layout
