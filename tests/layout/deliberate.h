// What the layout check lets pass on purpose, and where the game's panel pictures draw their
// frame lines.
#pragma once
#include <string_view>

#include "tests/layout/layout_check.h"

namespace layout {

// Each a part of an object's path (or a picture), with why the two may meet. An empty second
// lets the first leave its panel or the canvas.
inline constexpr Deliberate kDeliberate[] = {
    {"", "", "(none yet)"},
};

// The inner frame line of a panel picture, as a share of its drawn width and height from each
// edge: texts on the panel stay inside it.
inline float frameLineInset(std::string_view picture) {
    (void)picture;
    return 0;
}

}  // namespace layout
