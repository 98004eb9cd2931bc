#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/sdl/mix_limiter.h"
#include "platform/sdl/music_source.h"

namespace rt {

struct SoundClip;

// The mix itself: up to 64 effects and one piece of music summed in float, stereo, and kept
// under full scale by the limiter. `mix` runs on the audio thread and allocates nothing; the
// other calls come from the game's thread, which keeps the two apart (the player's lock), except
// the gains, which may change at any time. Frames are counted from the first one mixed.
class SoundMixer {
  public:
    static constexpr size_t kChannels = 64;

    explicit SoundMixer(int rate) : limiter_(rate, 2) {}

    // Plays `clip` once at `volume` (× the effects gain), from frame `at` (or the next frame
    // mixed, if that is later). With every channel busy the oldest sound gives way. The clip
    // must outlive its playing.
    void play(const SoundClip* clip, float volume, int64_t at = 0);
    // Replaces the music from frame `at` on; hands back the piece it replaces, for the caller to
    // free away from the audio thread.
    std::unique_ptr<MusicSource> setMusic(std::unique_ptr<MusicSource> music, int64_t at = 0);
    // Whether music is set and has not ended.
    bool musicPlaying() const { return music_ && !musicEnded_.load(); }
    // Volume × the effects volume × master; volume × master × ducking. The music moves to a new
    // gain over one buffer.
    void setEffectsGain(float gain) { effectsGain_.store(gain); }
    void setMusicGain(float gain) { musicGain_.store(gain); }
    // Sounds playing now (music aside).
    size_t playing() const;

    // Fills `out` with `frames` interleaved stereo frames.
    void mix(float* out, size_t frames);
    int64_t mixed() const { return mixed_.load(); }

  private:
    struct Channel {
        const SoundClip* clip = nullptr;  // null: free
        size_t at = 0;                    // the next frame of the clip
        float volume = 0;
        int64_t start = 0;   // the mix's frame where it starts
        uint64_t order = 0;  // when it was started: the smallest gives way first
    };
    void addEffect(Channel& c, float* out, size_t frames, int64_t first);

    std::array<Channel, kChannels> channels_{};
    uint64_t started_ = 0;
    std::unique_ptr<MusicSource> music_;
    int64_t musicStart_ = 0;
    std::atomic<bool> musicEnded_{false};
    bool musicFresh_ = true;  // a new piece starts at its gain, not ramping from the last one's
    float musicApplied_ = 0;  // the music's gain at the end of the last buffer
    std::atomic<float> effectsGain_{1}, musicGain_{1};
    MixLimiter limiter_;
    std::atomic<int64_t> mixed_{0};
};

}  // namespace rt
