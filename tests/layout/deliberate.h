// What the layout check lets pass on purpose, and where the game's panel pictures draw their
// frame lines.
#pragma once
#include <string_view>

#include "tests/layout/layout_check.h"

namespace layout {

// Each a part of an object's path (or a picture), with why the two may meet. An empty second
// lets the first leave its panel or the canvas.
inline constexpr Deliberate kDeliberate[] = {
    {"StageSet(Clone)/Stage", "StageSet(Clone)/Lock(Clone)",
     "a locked page's padlock lies over its stages and takes their presses: none can start"},
    {"levelsContent", "lockIcon", "a locked level of the old menu wears its padlock on its number"},
    {"timeTextObj", "PauseUI/CountCard",
     "the 3-2-1 count stands where the held clock is; the clock shows again as play resumes"},
    {"timeTitleObj", "PauseUI/CountCard", "the same: the count card over the held clock's title"},
    {"stageNumberText", "nextBtn",
     "the page arrows lie over the edges of the neighbouring pages, a glimpse beside the page in "
     "view; the page turns before any of their stages can be read or pressed"},
    {"stageNumberText", "prevBtn", "the same, on the other side"},
    {"stageNumberText", "",
     "the neighbouring pages' glimpse at the canvas's sides is cut by its edge"},
    {"stageNumberText", "Canvas/messWindow",
     "the meter's message window stands over the page for its few seconds, as a message does"},
    {"diamondDisplay/numOfMaxDiamond", "Glint",
     "the soft glow round the crystal beside the count is light, not a picture; the count reads "
     "through it"},
};

// The inner frame line of a panel picture, as a share of its drawn width and height from each
// edge: texts on the panel stay inside it.
inline float frameLineInset(std::string_view picture) {
    // The panel's pale line is drawn 38 of 512 units in, 5 wide.
    if (picture == "UI/panel") return 41.0f / 512;
    return 0;
}

}  // namespace layout
