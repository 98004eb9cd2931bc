#pragma once
#include <cstdint>

namespace rt {

// The one shared random source. Deterministic across machines (xoshiro256**, seeded through
// splitmix64), so a seed reproduces a whole run.
class Random {
  public:
    explicit Random(uint64_t seed = 0x5eed) { reseed(seed); }
    void reseed(uint64_t seed);

    // Integer uniformly from [a, b); returns a when b <= a.
    int range(int a, int b);
    // Real uniformly from [a, b] (both ends reachable).
    float range(float a, float b);
    uint64_t next();

  private:
    uint64_t s_[4];
};

}  // namespace rt
