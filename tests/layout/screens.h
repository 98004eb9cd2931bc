// The screens and states a player meets, each reached by a short QA script from a fresh start
// (the opening story already seen, unless the state is the story itself).
#pragma once
#include <string>
#include <vector>

namespace layout {

struct Screen {
    std::string name;    // a test name: letters, digits and underscores
    std::string script;  // QA script lines (see rt::ScriptRunner)
};

const std::vector<Screen>& screens();

// The canvas shapes the game is laid out for, in canvas units.
struct CanvasShape {
    const char* name;
    float width, height;
};
inline constexpr CanvasShape kCanvasShapes[] = {
    {"design", 640, 1136},
};

}  // namespace layout
