#pragma once
#include <string>
#include <vector>

namespace rt {
class Runtime;
}

namespace monkey {

// What must hold on screen whenever play has settled (no pointer held, motions finished),
// read from what the dump shows: object names, tags, active flags, positions, rotations,
// label texts and the store. Checks of a scene apply when objects of its names exist:
//   tiles "1".."N" tagged "tile": each once, active, on distinct positions, turned by whole
//     quarter turns;
//   the select screen: held diamonds ("numOfHavingDiamond" label, "NUMOFHAVEDIAMOND") 0-99,
//     the crystal slots "havingCrystal1".."havingCrystalN" lit from the first on, the stored
//     crystals ("NUMOFCRYSTAL") 0-N, and one page per slot under "contentView".
// Returns one line per broken invariant; empty when all hold.
std::vector<std::string> brokenInvariants(rt::Runtime& runtime);

}  // namespace monkey
