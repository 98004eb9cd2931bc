#pragma once
#include <string>
#include <vector>

namespace rt {
class Runtime;
}

namespace monkey {

// What must hold on screen whenever play has settled (no pointer held, motions finished),
// read from what the dump shows: object names, tags, active flags, positions, rotations,
// opacities and label texts. Checks of a scene apply when objects of its names exist:
//   tiles "1".."N" tagged "tile": each once, active, on distinct positions, turned by whole
//     quarter turns;
//   the select screen: held diamonds shown 0-99 ("numOfHavingDiamond"), the crystal slots
//     "havingCrystal1".."havingCrystalN" lit from the first on (0 to N lit), and one page per
//     slot (the "StageSet" copies under "contentView" on distinct places). What is shown is
//     checked, not the store: a damaged store may hold anything, and the screen must still show
//     sound values.
// Returns one line per broken invariant; empty when all hold.
std::vector<std::string> brokenInvariants(rt::Runtime& runtime);

}  // namespace monkey
