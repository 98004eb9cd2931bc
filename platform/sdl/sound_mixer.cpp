/*
 * Sums effects and music into one stereo buffer per call of mix. play and setMusic only record
 * what is to sound and from which frame; mix compares those frames with its running count, mixed_,
 * to find where in the buffer each begins. The music is written first, silence fills the space
 * around it, the effects are added on top and the limiter comes last, so these steps must keep
 * their order. An effect's channel frees itself when its clip runs out, while ended music stays
 * owned until setMusic hands it back.
 */
#include "platform/sdl/sound_mixer.h"

#include <algorithm>
#include <cstring>

#include "platform/sdl/sound_clip.h"

namespace rt {

void SoundMixer::play(const SoundClip* clip, float volume, int64_t at) {
    if (!clip || clip->frames() == 0) return;
    Channel* chosen = &channels_[0];
    for (Channel& c : channels_) {
        if (!c.clip) {
            chosen = &c;
            break;
        }
        if (c.order < chosen->order) chosen = &c;  // every one busy: the oldest gives way
    }
    *chosen = {clip, 0, volume, at, ++started_};
}

std::unique_ptr<MusicSource> SoundMixer::setMusic(std::unique_ptr<MusicSource> music, int64_t at) {
    std::swap(music, music_);
    musicStart_ = at;
    musicEnded_.store(false);
    musicFresh_ = true;
    return music;
}

size_t SoundMixer::playing() const {
    return static_cast<size_t>(std::count_if(channels_.begin(), channels_.end(),
                                             [](const Channel& c) { return c.clip != nullptr; }));
}

void SoundMixer::mix(float* out, size_t frames) {
    const int64_t first = mixed_.load();
    // The music is written straight into the buffer; the effects are added to it.
    size_t from = 0, to = 0;
    if (music_ && !musicEnded_.load()) {
        // A piece due at frame 5000, in a 2048-frame buffer that begins at 4096, gets from = 904.
        // One already under way clamps to 0.
        from = static_cast<size_t>(
            std::clamp<int64_t>(musicStart_ - first, 0, static_cast<int64_t>(frames)));
        const float target = musicGain_.load();
        if (musicFresh_) musicApplied_ = target;
        musicFresh_ = false;
        Ramp ramp{musicApplied_, 0};
        if (target != musicApplied_ && frames > from)
            ramp.step = (target - musicApplied_) / static_cast<float>(frames - from);
        to = from + music_->render(out + 2 * from, frames - from, ramp);
        if (from < frames && to < frames) musicEnded_.store(true);
        musicApplied_ = target;  // where the ramp ends, without its rounding
    }
    std::memset(out, 0, 2 * from * sizeof(float));
    // Without music `from` and `to` are both 0, so this clears the whole buffer, which addEffect
    // needs because it only adds.
    std::memset(out + 2 * to, 0, 2 * (frames - to) * sizeof(float));

    for (Channel& c : channels_)
        if (c.clip) addEffect(c, out, frames, first);
    limiter_.process(out, frames);
    mixed_.store(first + static_cast<int64_t>(frames));
}

void SoundMixer::addEffect(Channel& c, float* out, size_t frames, int64_t first) {
    const auto skip =
        static_cast<size_t>(std::clamp<int64_t>(c.start - first, 0, static_cast<int64_t>(frames)));
    // For a clip that starts in a later buffer, skip equals frames and n is 0: nothing is added
    // and c.at stays put.
    const size_t n = std::min(frames - skip, c.clip->frames() - c.at);
    const float g = c.volume * effectsGain_.load();
    if (g != 0) {  // a silent sound still takes its time
        float* o = out + 2 * skip;
        const float* s = c.clip->samples.data();
        if (c.clip->channels == 1) {
            for (size_t f = 0; f < n; ++f) {
                const float v = s[c.at + f] * g;
                o[2 * f] += v;
                o[2 * f + 1] += v;
            }
        } else {
            // c.at counts frames, and a stereo frame is two samples.
            s += 2 * c.at;
            for (size_t i = 0; i < 2 * n; ++i) o[i] += s[i] * g;
        }
    }
    c.at += n;
    if (c.at >= c.clip->frames()) c.clip = nullptr;
}

}  // namespace rt
