#pragma once

namespace rt {

// How loud the music is while a fanfare plays over it: it dips quickly under the fanfare, stays
// down while the fanfare lasts, and comes back gently after. Times are the game's clock.
class MusicDucking {
  public:
    static constexpr float kLevel = 0.3f;  // about -10 dB
    static constexpr double kDownSeconds = 0.08;
    static constexpr double kBackSeconds = 0.8;

    // A fanfare of `seconds` starts at `now`; overlapping ones keep the music down until the
    // last one ends.
    void duck(double now, double seconds);
    // The music's share of its own volume at `now` (1 when nothing plays over it).
    float gain(double now) const;
    // Whether the music is down or on its way back at `now` (the level still has to follow).
    bool active(double now) const { return now >= start_ && now < end_ + kBackSeconds; }

  private:
    double start_ = -1e9, end_ = -1e9;
    float startGain_ = 1;  // where the dip began (a new fanfare may start during a return)
};

}  // namespace rt
