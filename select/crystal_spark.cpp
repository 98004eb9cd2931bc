/*
 * Each frame the sparkle takes its target's x and y, records the place in a ring buffer and puts
 * its children on older entries. When the target is gone it stops moving and asks for its own
 * delayed removal.
 */
#include "select/crystal_spark.h"

#include "platform/core/runtime.h"
#include "platform/scene/object.h"

namespace selection {

void CrystalSpark::update() {
    auto crystal = crystalObj.lock();
    if (!crystal || crystal->destroyed()) {
        // leaving_ makes the request happen once, though update() may run for another half second.
        if (!leaving_) runtime().destroy(object(), 0.5);
        leaving_ = true;
        return;
    }
    const rt::Vec3 at = crystal->position();
    const float z = object().position().z;
    object().setPosition({at.x, at.y, z});

    trail_[seen_ % kHistory] = object().position();
    ++seen_;
    // Child k sits where the sparkle was 3 (k + 1) frames ago.
    const size_t n = object().childCount();
    for (size_t k = 0; k < n; ++k) {
        const size_t back = 3 * (k + 1);
        // Three children look back 3, 6 and 9 frames; a fourth would need 12, which the ring no
        // longer holds.
        if (back >= kHistory) break;
        // Until enough frames are recorded, a child sits on the sparkle itself instead of on an
        // unfilled entry.
        const rt::Vec3 p =
            seen_ > back ? trail_[(seen_ - 1 - back) % kHistory] : object().position();
        object().child(k)->setPosition(p);
    }
}

}  // namespace selection
