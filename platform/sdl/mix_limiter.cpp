#include "platform/sdl/mix_limiter.h"

#include <algorithm>
#include <cmath>

namespace rt {

MixLimiter::MixLimiter(int rate, int channels, float releaseSeconds)
    : channels_(std::max(1, channels)),
      release_(1.0f - std::exp(-1.0f / (std::max(1e-3f, releaseSeconds) * std::max(1, rate)))) {}

void MixLimiter::process(float* samples, size_t frames) {
    const size_t channels = static_cast<size_t>(channels_);
    // At full level nothing under the ceiling is touched: most buffers need only this look.
    if (gain_ == 1.0f) {
        float peak = 0;
        for (size_t i = 0; i < frames * channels; ++i) peak = std::max(peak, std::fabs(samples[i]));
        if (peak <= kCeiling) return;
    }
    for (size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * channels;
        float peak = 0;
        for (size_t c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
        const float allowed = peak > kCeiling ? kCeiling / peak : 1.0f;
        gain_ = std::min(allowed, gain_ + (1.0f - gain_) * release_);
        // The return would creep just under 1 for ever in float; a millionth off is full level.
        if (allowed == 1.0f && gain_ > kSettled) gain_ = 1.0f;
        if (gain_ < 1.0f)  // (the clamp only catches float rounding at the ceiling)
            for (size_t c = 0; c < channels; ++c)
                frame[c] = std::clamp(frame[c] * gain_, -kCeiling, kCeiling);
    }
}

}  // namespace rt
