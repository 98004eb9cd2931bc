/*
 * Produces music as interleaved stereo floats, from a file decoded as it is rendered or from a
 * clip held in memory. Both sources write through writeScaled(), which applies the caller's gain
 * ramp and carries it from one piece to the next, so the volume runs on smoothly across a loop
 * point. Each source remembers its position between render() calls and returns fewer frames than
 * asked when the music ends, leaving the rest of the buffer unwritten.
 */
#include "platform/sdl/music_source.h"

#include <algorithm>

#include "platform/sdl/ogg_reader.h"
#include "platform/sdl/sound_clip.h"

namespace rt {

// `stride` is the distance between samples of one channel: 1 for planar input, the channel count
// for interleaved. For mono, left and right may be the same pointer.
void writeScaled(float* out, const float* left, const float* right, size_t stride, size_t frames,
                 Ramp& ramp) {
    if (ramp.step == 0) {
        const float g = ramp.gain;
        for (size_t f = 0; f < frames; ++f) {
            out[2 * f] = left[f * stride] * g;
            out[2 * f + 1] = right[f * stride] * g;
        }
        return;
    }
    float g = ramp.gain;
    for (size_t f = 0; f < frames; ++f, g += ramp.step) {
        out[2 * f] = left[f * stride] * g;
        out[2 * f + 1] = right[f * stride] * g;
    }
    // Stored for the next piece: from 0.5 with a step of 0.001, 100 frames leave the gain at about
    // 0.6.
    ramp.gain = g;
}

namespace {

class StreamedMusic : public MusicSource {
  public:
    StreamedMusic(std::unique_ptr<OggReader> reader, bool loop)
        : reader_(std::move(reader)), loop_(loop) {}

    size_t render(float* out, size_t frames, Ramp& ramp) override {
        // Without looping the music plays to the last frame, past any loop end.
        const int64_t end = loop_ ? reader_->loopEnd() : reader_->frames();
        size_t written = 0;
        while (written < frames && !ended_) {
            if (at_ >= end && !backToLoopStart()) break;
            // A read never crosses the end: with 512 frames wanted and 100 left before it, this
            // piece is 100 and the next 412 come from the loop start.
            const auto room = static_cast<size_t>(
                std::min<int64_t>(static_cast<int64_t>(frames - written), end - at_));
            float** planar = nullptr;
            const size_t n = std::min(reader_->read(planar, room), room);
            if (n == 0) {  // the file ends early: it is as long as it decodes
                if (!backToLoopStart()) break;
                continue;
            }
            decodedSinceSeek_ = true;
            // A mono file feeds its one channel to both sides.
            writeScaled(out + 2 * written, planar[0], planar[reader_->channels() > 1 ? 1 : 0], 1, n,
                        ramp);
            written += n;
            at_ += static_cast<int64_t>(n);
        }
        return written;
    }

  private:
    // At the loop's end (or where the file stops decoding): go on from the loop start.
    bool backToLoopStart() {
        // Nothing decoded since the last seek: the loop holds no sound; stop rather than spin.
        if (!loop_ || !decodedSinceSeek_ || !reader_->seek(reader_->loopStart())) {
            // Stays set, so later render() calls return 0 without touching the reader.
            ended_ = true;
            return false;
        }
        at_ = reader_->loopStart();
        // Set again by the next successful read; if that read yields nothing, the following call
        // here ends the music.
        decodedSinceSeek_ = false;
        return true;
    }

    std::unique_ptr<OggReader> reader_;
    bool loop_;
    bool ended_ = false;
    // Starts true, so a first read that yields nothing still gets one try from the loop start.
    bool decodedSinceSeek_ = true;
    int64_t at_ = 0;
};

class ClipMusic : public MusicSource {
  public:
    ClipMusic(std::unique_ptr<SoundClip> clip, bool loop) : clip_(std::move(clip)), loop_(loop) {}

    size_t render(float* out, size_t frames, Ramp& ramp) override {
        const size_t length = clip_->frames();
        const auto stride = static_cast<size_t>(clip_->channels);
        size_t written = 0;
        // An empty clip must not enter the loop: when looping, it would write zero frames for
        // ever.
        while (written < frames && length > 0) {
            if (at_ == length) {
                if (!loop_) break;
                at_ = 0;
            }
            const size_t n = std::min(frames - written, length - at_);
            const float* from = clip_->samples.data() + at_ * stride;
            // For mono the offset is 0 and both sides read the same sample; for stereo it is 1.
            writeScaled(out + 2 * written, from, from + (stride - 1), stride, n, ramp);
            written += n;
            at_ += n;
        }
        return written;
    }

  private:
    std::unique_ptr<SoundClip> clip_;
    bool loop_;
    size_t at_ = 0;
};

}  // namespace

std::unique_ptr<MusicSource> streamedMusic(std::unique_ptr<OggReader> reader, bool loop) {
    return std::make_unique<StreamedMusic>(std::move(reader), loop);
}

std::unique_ptr<MusicSource> clipMusic(std::unique_ptr<SoundClip> clip, bool loop) {
    return std::make_unique<ClipMusic>(std::move(clip), loop);
}

}  // namespace rt
