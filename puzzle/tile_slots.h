// The shape every tile shares, in the puzzle and in the stage generator: its size and the four
// edge slots that hold its halves.
#pragma once
#include "platform/base/math.h"

namespace rt {
class Object;
class Runtime;
}  // namespace rt

namespace play {

inline constexpr float kTileSize = 3.77f;
// A half's centre, 0.4 inside the middle of an edge.
inline constexpr float kSlotDistance = 1.485f;
inline constexpr rt::Vec2 kHalfSize{1.6f, 0.8f};

// Adds the children "slot0" … "slot3" (top, right, bottom, left when upright) to a tile; a half
// placed in a slot has its local +y pointing into the tile.
void addTileSlots(rt::Runtime& rt, rt::Object& tile);

}  // namespace play
