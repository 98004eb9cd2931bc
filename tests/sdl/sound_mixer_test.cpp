// The mix as the audio thread makes it, a buffer at a time, without a device: effects summed at
// their volumes, the oldest giving way, music looping across its seam and moving evenly to a
// new volume, and the limiter over the whole.
#include "platform/sdl/sound_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/mix_limiter.h"
#include "platform/sdl/music_source.h"
#include "platform/sdl/ogg_reader.h"
#include "platform/sdl/sound_clip.h"

namespace {

// A clip holding `frames` frames of one level (two levels: a stereo clip).
std::unique_ptr<rt::SoundClip> level(size_t frames, float left, float right = NAN) {
    auto c = std::make_unique<rt::SoundClip>();
    c->channels = std::isnan(right) ? 1 : 2;
    for (size_t f = 0; f < frames; ++f) {
        c->samples.push_back(left);
        if (c->channels == 2) c->samples.push_back(right);
    }
    return c;
}

// `frames` frames of the mix, made in buffers of `buffer` frames as a device asks for them.
std::vector<float> mixFor(rt::SoundMixer& mixer, size_t frames, size_t buffer = 1024) {
    std::vector<float> out(2 * frames);
    for (size_t at = 0; at < frames; at += buffer)
        mixer.mix(out.data() + 2 * at, std::min(buffer, frames - at));
    return out;
}

TEST(SoundMixer, SumsEffectsAndMusicAtTheirVolumesFromTheFrameTheyStart) {
    // Clips kept for the whole test: the mixer plays them in place.
    const auto mono = level(3000, 0.25f);
    const auto stereo = level(2000, 0.2f, -0.1f);
    const struct Case {
        std::string name;
        std::function<void(rt::SoundMixer&)> start;
        // Frames checked: {frame, left, right}.
        std::vector<std::array<float, 3>> expect;
    } cases[] = {
        {"one effect at its volume, then silence",
         [&](rt::SoundMixer& m) { m.play(mono.get(), 0.5f); },
         {{0, 0.125f, 0.125f}, {2999, 0.125f, 0.125f}, {3000, 0, 0}, {5000, 0, 0}}},
        {"volume x effects gain in one product",
         [&](rt::SoundMixer& m) {
             m.setEffectsGain(0.4f);  // effects volume 0.8 x master 0.5
             m.play(mono.get(), 0.5f);
         },
         {{10, 0.05f, 0.05f}}},
        {"a stereo clip keeps its sides",
         [&](rt::SoundMixer& m) { m.play(stereo.get(), 1); },
         {{0, 0.2f, -0.1f}, {1999, 0.2f, -0.1f}, {2000, 0, 0}}},
        {"two overlapping effects add where they overlap, across a buffer's edge",
         [&](rt::SoundMixer& m) {
             m.play(mono.get(), 1);
             m.play(stereo.get(), 1, 1500);  // starts inside the second buffer
         },
         {{1499, 0.25f, 0.25f},
          {1500, 0.45f, 0.15f},
          {2999, 0.45f, 0.15f},
          {3000, 0.2f, -0.1f},
          {3499, 0.2f, -0.1f},
          {3500, 0, 0}}},
        {"music x its gain under an effect",
         [&](rt::SoundMixer& m) {
             m.setMusic(rt::clipMusic(level(500, 0.5f, 0.25f), true));
             m.setMusicGain(0.4f);  // set before the first buffer: no ramp
             m.play(mono.get(), 0.2f, 100);
         },
         {{0, 0.2f, 0.1f}, {99, 0.2f, 0.1f}, {100, 0.25f, 0.15f}, {4000, 0.2f, 0.1f}}},
        {"music that does not loop ends, and so does its share of the mix",
         [&](rt::SoundMixer& m) { m.setMusic(rt::clipMusic(level(1500, 0.5f), false), 200); },
         {{199, 0, 0}, {200, 0.5f, 0.5f}, {1699, 0.5f, 0.5f}, {1700, 0, 0}}},
        {"a sound at volume 0 is silent",
         [&](rt::SoundMixer& m) { m.play(mono.get(), 0); },
         {{0, 0, 0}, {100, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::SoundMixer mixer(44100);
        c.start(mixer);
        const std::vector<float> out = mixFor(mixer, 6144);
        for (const auto& [frame, left, right] : c.expect) {
            const auto f = static_cast<size_t>(frame);
            EXPECT_NEAR(out[2 * f], left, 1e-6) << "frame " << f;
            EXPECT_NEAR(out[2 * f + 1], right, 1e-6) << "frame " << f;
        }
        EXPECT_EQ(mixer.mixed(), 6144);
    }
}

TEST(SoundMixer, WithAllSixtyFourChannelsBusyTheOldestSoundGivesWay) {
    // 66 long sounds, each at a level of its own: which ones are heard shows in the sum.
    std::vector<std::unique_ptr<rt::SoundClip>> clips;
    for (int i = 0; i < 66; ++i) clips.push_back(level(44100, 1e-4f * static_cast<float>(i + 1)));
    const auto sumOf = [&](int from, int to) {
        double s = 0;
        for (int i = from; i < to; ++i) s += 1e-4 * (i + 1);
        return s;
    };
    rt::SoundMixer mixer(44100);
    for (int i = 0; i < 64; ++i) mixer.play(clips[static_cast<size_t>(i)].get(), 1);
    EXPECT_EQ(mixer.playing(), 64u);
    EXPECT_NEAR(mixFor(mixer, 1024)[0], sumOf(0, 64), 1e-5);

    mixer.play(clips[64].get(), 1);  // the first gives way
    EXPECT_EQ(mixer.playing(), 64u);
    EXPECT_NEAR(mixFor(mixer, 1024)[0], sumOf(1, 65), 1e-5);
    mixer.play(clips[65].get(), 1);  // then the second
    EXPECT_NEAR(mixFor(mixer, 1024)[0], sumOf(2, 66), 1e-5);
    EXPECT_EQ(mixer.playing(), 64u);
}

TEST(SoundMixer, TheMusicMovesToANewGainEvenlyOverOneBuffer) {
    rt::SoundMixer mixer(44100);
    mixer.setMusic(rt::clipMusic(level(100, 0.5f), true));
    mixer.setMusicGain(1);
    mixFor(mixer, 1024);
    mixer.setMusicGain(0.3f);  // the music ducks under a fanfare
    const std::vector<float> out = mixFor(mixer, 2048);
    EXPECT_NEAR(out[0], 0.5f, 0.001f) << "no step where the buffer starts";
    for (size_t f = 1; f < 1024; ++f) {
        ASSERT_LT(out[2 * f], out[2 * (f - 1)]) << f;
        ASSERT_NEAR(out[2 * (f - 1)] - out[2 * f], 0.35f / 1024, 1e-5) << "evenly, at " << f;
    }
    EXPECT_NEAR(out[2 * 1024], 0.15f, 1e-5) << "at the new level from the next buffer";
    EXPECT_NEAR(out[2 * 2047], 0.15f, 1e-5);
}

TEST(SoundMixer, ALoudSumIsHeldUnderTheCeilingAndAQuietOneIsLeftExactlyAlone) {
    const auto loud = level(4096, 0.6f, 0.3f);
    rt::SoundMixer mixer(44100);
    for (int i = 0; i < 3; ++i) mixer.play(loud.get(), 1);  // 1.8 on the left
    const std::vector<float> held = mixFor(mixer, 4096);
    float peak = 0;
    for (size_t f = 0; f < 4096; ++f) {
        peak = std::max(peak, std::fabs(held[2 * f]));
        ASSERT_NEAR(held[2 * f + 1] / held[2 * f], 0.5f, 1e-4) << "both sides alike";
    }
    EXPECT_LE(peak, rt::MixLimiter::kCeiling);
    EXPECT_GT(peak, 0.85f) << "turned down to the ceiling, not below";

    // The same as the limiter on its own does to the plain sum.
    rt::MixLimiter alone(44100, 2);
    std::vector<float> sum(2 * 4096);
    for (size_t f = 0; f < 4096; ++f) sum[2 * f] = 3 * 0.6f, sum[2 * f + 1] = 3 * 0.3f;
    for (size_t at = 0; at < 4096; at += 1024) alone.process(sum.data() + 2 * at, 1024);
    for (size_t i = 0; i < sum.size(); ++i) ASSERT_NEAR(held[i], sum[i], 1e-6) << i;
}

// The first piece of music decoded whole, and its loop.
struct Piece {
    std::vector<float> samples;  // interleaved stereo
    int64_t loopStart = 0, loopEnd = 0;
};
std::unique_ptr<rt::OggReader> openMusic() {
    std::string error;
    const rt::VorbisApi* vorbis = rt::loadVorbis(rt::kVorbisLibrary, &error);
    auto reader =
        vorbis ? rt::OggReader::open(
                     *vorbis, std::filesystem::path(KOROKUJI_RESOURCE_DIR) / "Sound/bgm_turn.ogg",
                     &error)
               : nullptr;
    if (!reader) ADD_FAILURE() << error;
    return reader;
}

TEST(SoundMixer, MusicGoesOnFromItsLoopStartAtTheSeamWithoutAGapOrAStep) {
    Piece file;
    {
        const auto reader = openMusic();
        ASSERT_TRUE(reader);
        file.loopStart = reader->loopStart();
        file.loopEnd = reader->loopEnd();
        float** planar = nullptr;
        while (const size_t n = reader->read(planar, 4096))
            for (size_t f = 0; f < n; ++f)
                file.samples.insert(file.samples.end(), {planar[0][f], planar[1][f]});
    }
    ASSERT_GT(file.loopStart, 44100) << "the piece has an introduction";
    // Played through the seam in buffers of an odd size, so the seam falls inside one.
    auto music = rt::streamedMusic(openMusic(), true);
    const auto length = static_cast<size_t>(file.loopEnd + 44100);
    std::vector<float> heard(2 * length);
    rt::Ramp ramp;
    for (size_t at = 0; at < length;) {
        const size_t n =
            music->render(heard.data() + 2 * at, std::min<size_t>(1000, length - at), ramp);
        ASSERT_GT(n, 0u) << "a looping piece never ends";
        at += n;
    }
    const auto end = static_cast<size_t>(file.loopEnd), start = static_cast<size_t>(file.loopStart);
    double worstBefore = 0, worstAfter = 0;
    for (size_t i = 0; i < 2 * end; ++i)
        worstBefore = std::max(worstBefore, double(std::fabs(heard[i] - file.samples[i])));
    for (size_t i = 0; i < 2 * 44100; ++i)
        worstAfter = std::max(worstAfter,
                              double(std::fabs(heard[2 * end + i] - file.samples[2 * start + i])));
    EXPECT_LT(worstBefore, 1e-6) << "up to the loop end, the file as it is";
    EXPECT_LT(worstAfter, 1e-6)
        << "from the seam on, the file from its loop start, sample for sample";
}

}  // namespace
