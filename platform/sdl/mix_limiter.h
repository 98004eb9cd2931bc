#pragma once
#include <cstddef>

namespace rt {

// Keeps the mixed output under a ceiling: where music and effects together would go over it,
// the whole frame (every channel alike) is turned down at once, and the level comes back
// smoothly once the peak has passed. Works on interleaved float samples in place.
class MixLimiter {
  public:
    static constexpr float kCeiling = 0.891f;        // -1 dBFS
    static constexpr float kSettled = 1.0f - 1e-6f;  // back at full level from here

    MixLimiter(int rate, int channels, float releaseSeconds = 0.25f);

    void process(float* samples, size_t frames);
    // The gain applied to the last frame (1: untouched).
    float gain() const { return gain_; }

  private:
    int channels_;
    float release_;  // share of the way back to full level, per frame
    float gain_ = 1;
};

}  // namespace rt
