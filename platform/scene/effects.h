#pragma once
#include <cstdint>

namespace rt {

// Image effects a sprite or image can carry; drawing them is the backend's job.
struct ImageEffect {
    bool shine = false;          // a band of light moving across the picture
    float shineSpeed = 1;        // passes per second
    float greyStone = 0;         // 0 colour .. 1 grey stone
    float greyStoneOpacity = 1;  // opacity of the stone look
    float shatter = 0;           // 0 whole .. 1 fully shattered
    float disintegrate = 0;      // 0 whole .. 1 gone to dust
    uint32_t seed = 0;           // pattern of shatter and disintegrate
    float greyScale = 0;         // 0 colour .. 1 grey
    bool any() const {
        return shine || greyStone > 0 || shatter > 0 || disintegrate > 0 || greyScale > 0;
    }
};

}  // namespace rt
