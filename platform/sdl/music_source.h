#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace rt {

class OggReader;
struct SoundClip;

// A level that moves evenly from one buffer's volume to the next, so a volume change (the music
// dipping under a fanfare) never steps within a buffer.
struct Ramp {
    float gain = 1;
    float step = 0;  // per frame
};

// Music as the mixer pulls it, a buffer at a time on the audio thread: decoded as it plays, or
// from a clip decoded whole. A looping piece goes back from its loop end to its loop start with
// no gap, so an introduction plays once.
class MusicSource {
  public:
    virtual ~MusicSource() = default;
    // Writes up to `frames` stereo frames into `out` (replacing what is there) at `ramp`;
    // fewer only where a piece that does not loop has ended (or cannot be decoded further).
    virtual size_t render(float* out, size_t frames, Ramp& ramp) = 0;
};

// An Ogg Vorbis piece at the mixer's rate, one or two channels, decoded as it plays.
std::unique_ptr<MusicSource> streamedMusic(std::unique_ptr<OggReader> reader, bool loop);
// A clip (any sound the mixer can play as an effect), looping whole.
std::unique_ptr<MusicSource> clipMusic(std::unique_ptr<SoundClip> clip, bool loop);

// Writes `frames` frames of `left` and `right` (each `stride` samples apart) into the stereo
// `out`, scaled by `ramp`, which moves on.
void writeScaled(float* out, const float* left, const float* right, size_t stride, size_t frames,
                 Ramp& ramp);

}  // namespace rt
