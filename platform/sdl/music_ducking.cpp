#include "platform/sdl/music_ducking.h"

#include <algorithm>

namespace rt {

void MusicDucking::duck(double now, double seconds) {
    if (now > end_) {  // not down yet: dip from wherever the music is now
        startGain_ = gain(now);
        start_ = now;
    }
    end_ = std::max(end_, now + std::max(0.0, seconds));
}

float MusicDucking::gain(double now) const {
    if (now < start_) return 1;
    if (now <= end_) {
        const double down = std::min(1.0, (now - start_) / kDownSeconds);
        return static_cast<float>(startGain_ + (kLevel - startGain_) * down);
    }
    const double back = (now - end_) / kBackSeconds;
    if (back >= 1) return 1;
    // The level it had reached when the fanfare ended (a very short one may end mid-dip).
    const double down = std::min(1.0, (end_ - start_) / kDownSeconds);
    const double low = startGain_ + (kLevel - startGain_) * down;
    return static_cast<float>(low + (1 - low) * back);
}

}  // namespace rt
