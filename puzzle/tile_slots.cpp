/*
 * Gives a tile one child slot per side, created in the order top, right, bottom, left, because
 * Tile::awake finds them by child index.
 */
#include "puzzle/tile_slots.h"

#include <array>
#include <string>

#include "platform/core/runtime.h"
#include "platform/scene/object.h"

namespace play {

void addTileSlots(rt::Runtime& rt, rt::Object& tile) {
    const std::array<rt::Vec3, 4> places{{{0, kSlotDistance, 0},
                                          {kSlotDistance, 0, 0},
                                          {0, -kSlotDistance, 0},
                                          {-kSlotDistance, 0, 0}}};
    for (int s = 0; s < 4; ++s) {
        rt::Object& slot = rt.create("slot" + std::to_string(s), &tile);
        slot.setLocalPosition(places[static_cast<size_t>(s)]);
        // Each slot is turned to suit its side: 180 degrees at the top, 90 right, 0 bottom, -90
        // left.
        slot.setLocalEulerAngles({0, 0, 180.0f - 90.0f * static_cast<float>(s)});
    }
}

}  // namespace play
