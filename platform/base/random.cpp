/*
 * Generates 64-bit numbers from four words of state and maps them to integer and real ranges. Both
 * range() forms draw from the same state, so adding or removing a draw changes the results that
 * follow for a given seed.
 */
#include "platform/base/random.h"

namespace rt {

namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::reseed(uint64_t seed) {
    for (auto& s : s_) s = splitmix(seed);
}

uint64_t Random::next() {
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    // Widened first because b - a can overflow an int, as from INT_MIN to INT_MAX.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Rejection sampling keeps the draw exactly uniform.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // limit is a multiple of span; draws at or above it are thrown away, so each remainder is
    // equally likely.
    uint64_t r;
    do r = next();
    while (r >= limit);
    return static_cast<int>(a + static_cast<int64_t>(r % span));
}

float Random::range(float a, float b) {
    // 24 random bits over [0, 2^24] inclusive so that both ends can come up.
    const double u = static_cast<double>(next() >> 40) / static_cast<double>((1u << 24) - 1);
    return static_cast<float>(a + (b - a) * u);
}

}  // namespace rt
