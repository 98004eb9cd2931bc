// The mix the player hears: the limiter that keeps it under full scale, the music dipping under
// fanfares, and music looping past its introduction, recorded through SDL's disk driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/mix_limiter.h"
#include "platform/sdl/music_ducking.h"
#include "platform/sdl/ogg_reader.h"
#include "platform/sdl/sound_player.h"
#include "tests/sdl/sdl_world.h"

namespace {

float peakOf(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

TEST(MixLimiter, LeavesAQuietMixAloneAndHoldsALoudOneUnderTheCeilingWithItsBalance) {
    rt::MixLimiter limiter(44100, 2);
    std::vector<float> quiet(2 * 4410);
    for (size_t i = 0; i < quiet.size(); ++i) quiet[i] = 0.8f * std::sin(0.05f * float(i));
    const std::vector<float> before = quiet;
    limiter.process(quiet.data(), quiet.size() / 2);
    EXPECT_EQ(quiet, before) << "nothing over the ceiling: not a sample changes";

    // Music and three fanfares at once: the left channel twice the right, up to 2.4.
    std::vector<float> loud(2 * 4410);
    for (size_t f = 0; f < loud.size() / 2; ++f) {
        loud[2 * f] = 2.4f * std::sin(0.07f * float(f));
        loud[2 * f + 1] = loud[2 * f] / 2;
    }
    const std::vector<float> in = loud;
    limiter.process(loud.data(), loud.size() / 2);
    EXPECT_LE(peakOf(loud), rt::MixLimiter::kCeiling);
    EXPECT_GT(peakOf(loud), 0.8f * rt::MixLimiter::kCeiling) << "turned down, not silenced";
    for (size_t f = 0; f < loud.size() / 2; ++f) {
        if (std::fabs(in[2 * f]) > 0.1f) {
            ASSERT_NEAR(loud[2 * f + 1] / loud[2 * f], 0.5f, 1e-4f) << "both channels alike";
        }
    }
}

TEST(MixLimiter, NeverPassesTheCeilingOnNoiseAndComesBackToFullLevelAfterAPeak) {
    rt::MixLimiter limiter(44100, 2, 0.25f);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-3, 3);
    std::vector<float> burst(2 * 2048);
    for (float& v : burst) v = noise(random);
    limiter.process(burst.data(), burst.size() / 2);
    EXPECT_LE(peakOf(burst), rt::MixLimiter::kCeiling);
    EXPECT_LT(limiter.gain(), 0.5f);

    // A quiet second later the level is all the way back.
    std::vector<float> calm(2 * 44100, 0.1f);
    limiter.process(calm.data(), calm.size() / 2);
    EXPECT_GT(limiter.gain(), 0.98f);
    EXPECT_NEAR(calm.back(), 0.1f, 0.002f);
    EXPECT_LT(calm.front(), 0.06f) << "the return is gradual, not a jump";
}

// The game's Ogg Vorbis decoder on `file`, or null (with the reason added as a failure).
std::unique_ptr<rt::OggReader> openOgg(const std::filesystem::path& file) {
    std::string error;
    const rt::VorbisApi* vorbis = rt::loadVorbis(rt::kVorbisLibrary, &error);
    std::unique_ptr<rt::OggReader> reader =
        vorbis ? rt::OggReader::open(*vorbis, file, &error) : nullptr;
    if (!reader) ADD_FAILURE() << file << ": " << error;
    return reader;
}

// A stereo Ogg file decoded whole, interleaved.
std::vector<float> decodeWhole(const std::filesystem::path& path) {
    std::vector<float> s;
    const auto reader = openOgg(path);
    if (!reader) return s;
    float** planar = nullptr;
    while (const size_t n = reader->read(planar, 4096))
        for (size_t f = 0; f < n; ++f) s.insert(s.end(), {planar[0][f], planar[1][f]});
    return s;
}

TEST(MusicDucking, DipsQuicklyStaysDownWhileTheFanfareLastsAndComesBackGently) {
    using D = rt::MusicDucking;
    D d;
    EXPECT_EQ(d.gain(10), 1);
    d.duck(10, 1.5);
    const struct {
        double t;
        float gain;
    } cases[] = {
        {9.9, 1},
        {10, 1},
        {10 + D::kDownSeconds / 2, (1 + D::kLevel) / 2},
        {10 + D::kDownSeconds, D::kLevel},
        {11.4, D::kLevel},
        {11.5 + D::kBackSeconds / 2, (1 + D::kLevel) / 2},
        {11.5 + D::kBackSeconds, 1},
        {20, 1},
    };
    for (const auto& c : cases) EXPECT_NEAR(d.gain(c.t), c.gain, 1e-4) << c.t;
    // The game keeps its frames coming (each moves the level) until the music is back.
    EXPECT_FALSE(d.active(9.9));
    EXPECT_TRUE(d.active(11.4));
    EXPECT_TRUE(d.active(11.5 + D::kBackSeconds / 2));
    EXPECT_FALSE(d.active(11.5 + D::kBackSeconds));
}

TEST(MusicDucking, OverlappingFanfaresKeepItDownAndANewOneDuringTheReturnDipsFromThere) {
    using D = rt::MusicDucking;
    D d;
    d.duck(0, 1);
    d.duck(0.5, 1);  // ends at 1.5
    EXPECT_NEAR(d.gain(1.4), D::kLevel, 1e-4);
    const double midReturn = 1.5 + D::kBackSeconds / 2;
    const float there = d.gain(midReturn);
    d.duck(midReturn, 1);
    EXPECT_NEAR(d.gain(midReturn), there, 1e-4) << "no jump where the new dip starts";
    EXPECT_NEAR(d.gain(midReturn + D::kDownSeconds), D::kLevel, 1e-4);
}

// Sets SDL up to record into a file through its disk driver, at full speed, for one test.
class DiskRecording {
  public:
    explicit DiskRecording(const std::filesystem::path& file) : file_(file) {
        for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY"}) {
            const char* v = std::getenv(name);
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
    }
    ~DiskRecording() {
        for (const auto& [name, v] : saved_)
            if (v)
                setenv(name.c_str(), v->c_str(), 1);
            else
                unsetenv(name.c_str());
    }
    // The interleaved stereo float frames written so far.
    std::vector<float> samples() const {
        std::ifstream in(file_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<float> s(bytes.size() / sizeof(float));
        std::memcpy(s.data(), bytes.data(), s.size() * sizeof(float));
        return s;
    }

  private:
    std::filesystem::path file_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(Mix, FiveEffectsAtOnceComeOutUnderFullScale) {
    FixtureFolder folder;
    DiskRecording disk(folder.root() / "mix.f32");
    {
        rt::SoundPlayer player(folder.root(), true);
        ASSERT_TRUE(player.available());
        player.advanceTo(0);
        for (int i = 0; i < 5; ++i) player.play("Sound/beep", 1);  // 5 x 0.37 of full scale
        player.advanceTo(0.5);
    }
    const std::vector<float> mix = disk.samples();
    ASSERT_GE(mix.size(), 2u * 44100 / 2);
    EXPECT_LE(peakOf(mix), rt::MixLimiter::kCeiling);
    EXPECT_GT(peakOf(mix), 0.8f) << "the beeps were heard";
}

TEST(Mix, FollowingTheClockMixesNoFurtherThanTheClockAndStartsASoundOnItsVeryFrame) {
    FixtureFolder folder;
    // 50 ms of one level at the mixer's own rate: where it starts and ends shows to the frame.
    std::string data;
    for (int i = 0; i < 2205; ++i) data += std::string{'\x40', '\x1f'};  // 8000
    auto u32 = [](uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    };
    folder.write("Sound/level.wav", "RIFF" + u32(36 + 4410) + "WAVEfmt " + u32(16) +
                                        std::string("\x01\x00\x01\x00", 4) + u32(44100) +
                                        u32(88200) + std::string("\x02\x00\x10\x00", 4) + "data" +
                                        u32(4410) + data);
    DiskRecording disk(folder.root() / "clock.f32");
    int64_t buffer = 0;
    {
        rt::SoundPlayer player(folder.root(), true);
        ASSERT_TRUE(player.available());
        buffer = player.bufferFrames();
        ASSERT_GT(buffer, 0);
        player.advanceTo(10);  // the clock's reading when the sound starts is the mix's frame 0
        EXPECT_EQ(player.framesMixed(), 0);
        for (const double t : {10.3, 10.5, 11.0, 11.0, 12.25}) {
            player.advanceTo(t);
            const auto asked = static_cast<int64_t>(std::llround((t - 10) * 44100));
            EXPECT_EQ(player.framesMixed(), asked / buffer * buffer)
                << "every whole buffer up to the clock, and no further, at " << t;
            if (t == 10.3) player.play("Sound/level", 1);
        }
    }
    const std::vector<float> mix = disk.samples();
    ASSERT_GE(mix.size(), 2u * 44100);
    const float level = 8000.0f / 32768;
    const size_t start = 13230;  // 0.3 s
    EXPECT_EQ(mix[2 * (start - 1)], 0);
    EXPECT_FLOAT_EQ(mix[2 * start], level) << "the sound starts on the clock's frame";
    EXPECT_FLOAT_EQ(mix[2 * (start + 2204) + 1], level);
    EXPECT_EQ(mix[2 * (start + 2205)], 0) << "and lasts its length";
}

TEST(Mix, TheMusicDipsUnderAFanfareForItsLengthAndComesBack) {
    FixtureFolder folder;  // its beep lasts 0.3 s
    rt::SoundPlayer player(folder.root());
    ASSERT_TRUE(player.available()) << "SDL_AUDIODRIVER=dummy opens a device";
    player.setMusicVolume(0.5f);
    player.playMusic("Sound/beep", true);
    player.advanceTo(1);
    EXPECT_FLOAT_EQ(player.musicLevel(), 0.5f);
    player.play("Sound/beep", 1);
    player.duckMusicUnder("Sound/beep");
    player.advanceTo(1.2);
    EXPECT_NEAR(player.musicLevel(), 0.5f * rt::MusicDucking::kLevel, 1e-4);
    player.advanceTo(1.3 + rt::MusicDucking::kBackSeconds + 0.01);
    EXPECT_FLOAT_EQ(player.musicLevel(), 0.5f);
}

// The root-mean-square difference of a stretch of `a` from one of `b`, against b's level: 0 for
// the same sound, about 1.4 for unrelated ones. `b` is searched a few frames either way.
double mismatch(const std::vector<float>& a, size_t aFrame, const std::vector<float>& b,
                size_t bFrame, size_t frames) {
    double best = 1e9;
    for (int d = -4; d <= 4; ++d) {
        double diff = 0, level = 0;
        for (size_t i = 0; i < 2 * frames; ++i) {
            const double x = a[2 * aFrame + i], y = b[2 * (bFrame + d) + i];
            diff += (x - y) * (x - y);
            level += y * y;
        }
        best = std::min(best, std::sqrt(diff / std::max(level, 1e-12)));
    }
    return best;
}

TEST(Mix, MusicLoopsFromItsLoopStartSoTheIntroductionPlaysOnce) {
    const std::filesystem::path root = KOROKUJI_RESOURCE_DIR;
    FixtureFolder folder;
    double loopStart = 0, loopEnd = 0;
    std::vector<float> heard;
    int64_t musicFrom = 0;
    {
        DiskRecording disk(folder.root() / "music.f32");
        {
            rt::SoundPlayer player(root, true);
            ASSERT_TRUE(player.available());
            player.advanceTo(0);
            musicFrom = player.framesMixed();  // the music starts with the next buffer
            player.playMusic("Sound/bgm_turn", true);
            const auto file = openOgg(root / "Sound/bgm_turn.ogg");
            ASSERT_TRUE(file);
            loopStart = static_cast<double>(file->loopStart()) / 44100;
            loopEnd = static_cast<double>(file->loopEnd()) / 44100;
            ASSERT_GT(loopStart, 1) << "the piece has an introduction";
            player.advanceTo(loopEnd + 3);
        }
        heard = disk.samples();
    }
    // The file as decoded whole, to find where the music begins in the recording.
    const std::vector<float> file = decodeWhole(root / "Sound/bgm_turn.ogg");
    ASSERT_FALSE(file.empty());

    // Where the music begins in the recording: the frame offset that matches the file best.
    const size_t probe = 44100, span = 2205;
    size_t offset = 0;
    double best = 1e9;
    for (int64_t o = std::max<int64_t>(0, musicFrom - 1024); o < musicFrom + 4096; o += 9) {
        const double m = mismatch(heard, static_cast<size_t>(o) + probe, file, probe + 4, 441);
        if (m < best) best = m, offset = static_cast<size_t>(o);
    }
    ASSERT_LT(best, 0.3) << "the recording starts as the file does";

    const auto frame = [](double seconds) {
        return static_cast<size_t>(std::lround(seconds * 44100));
    };
    const size_t afterLoop = offset + frame(loopEnd) + frame(1);  // a second after the loop end
    ASSERT_LT(afterLoop + span, heard.size() / 2);
    // A second into the repeat the music is what it was a second after the loop start (to a few
    // samples), not what it was a second into the file.
    EXPECT_LT(mismatch(heard, afterLoop, heard, offset + frame(loopStart + 1), span), 0.05)
        << "the repeat goes on from the loop start";
    EXPECT_GT(mismatch(heard, afterLoop, heard, offset + frame(1), span), 0.7)
        << "and not from the start of the file";
}

}  // namespace
