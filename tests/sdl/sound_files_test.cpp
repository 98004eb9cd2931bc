// Sound files as the player reads them: WAV and Ogg Vorbis brought to the mixer's rate, and
// damaged or empty files, which are reported once and play nothing while the rest plays on.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/music_source.h"
#include "platform/sdl/ogg_reader.h"
#include "platform/sdl/sound_clip.h"
#include "platform/sdl/sound_player.h"
#include "platform/sdl/vorbis_library.h"
#include "tests/sdl/sdl_world.h"

namespace {

// Writes small WAV files byte by byte, copies or cuts short real Ogg files, and checks what the
// loaders and the player make of them. The first two tests read samples directly, from
// rt::loadClip and from an rt::OggReader handed to rt::streamedMusic. The last drives a whole
// rt::SoundPlayer and watches it from outside: SDL's log output is led into `logged`, and a
// listener counts loud samples into `loud`. Neither hook belongs to one player, so the test takes
// both back at its end.
const std::filesystem::path kData = KOROKUJI_SDL_TEST_DATA;

const rt::VorbisApi* vorbis() {
    std::string error;
    const rt::VorbisApi* api = rt::loadVorbis(rt::kVorbisLibrary, &error);
    if (!api) ADD_FAILURE() << error;
    return api;
}

// A 16-bit PCM WAV file of `channels` interleaved `samples`.
std::string wav(uint32_t rate, uint16_t channels, const std::vector<int16_t>& samples) {
    // Lowest byte first, as RIFF wants: 44100 is 0xAC44 and becomes 44 AC 00 00. The braces keep
    // zero bytes, which a C string would end at.
    auto u32 = [](uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    };
    auto u16 = [](uint16_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
    };
    std::string data;
    for (int16_t s : samples) data += u16(static_cast<uint16_t>(s));
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples. Six stereo samples at 44.1 kHz give 12 bytes
    // of data, a RIFF size of 48 and 176400 bytes a second.
    return "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVE" + "fmt " + u32(16) +
           u16(1) + u16(channels) + u32(rate) + u32(rate * 2u * channels) +
           u16(static_cast<uint16_t>(2 * channels)) + u16(16) + "data" +
           u32(static_cast<uint32_t>(data.size())) + data;
}

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SoundFiles, EffectsAreBroughtToTheMixersRateAndKeepTheirChannels) {
    FixtureFolder folder;  // its beep: 0.3 s of 22.05 kHz mono
    // Three stereo frames already at 44.1 kHz: nothing to resample, so count and levels can be
    // checked without slack.
    folder.write("Sound/sides.wav", wav(44100, 2, {8000, -8000, 8000, -8000, 8000, -8000}));
    std::filesystem::copy_file(kData / "tone.ogg", folder.root() / "Sound/tone.ogg");
    const struct {
        const char* file;
        int channels;
        size_t frames, slack;
    } cases[] = {
        {"Sound/beep.wav", 1, 13230, 8},  // resampled: twice the frames, give or take the filter
        {"Sound/sides.wav", 2, 3, 0},
        {"Sound/tone.ogg", 1, 11025, 0},  // a quarter of a second at 44.1 kHz
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        const auto clip = rt::loadClip(folder.root() / c.file, vorbis(), 44100, &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_NEAR(static_cast<double>(clip->frames()), static_cast<double>(c.frames),
                    static_cast<double>(c.slack));
    }
    std::string error;
    const auto sides = rt::loadClip(folder.root() / "Sound/sides.wav", vorbis(), 44100, &error);
    ASSERT_TRUE(sides);
    EXPECT_FLOAT_EQ(sides->samples[0], 8000.0f / 32768);
    EXPECT_FLOAT_EQ(sides->samples[1], -8000.0f / 32768);
}

TEST(SoundFiles, AMonoPieceWithoutLoopCommentsPlaysOnBothSidesAndLoopsWhole) {
    std::string error;
    auto reader = rt::OggReader::open(*vorbis(), kData / "tone.ogg", &error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(reader->loopStart(), 0);
    EXPECT_EQ(reader->loopEnd(), 11025);
    auto music = rt::streamedMusic(std::move(reader), true);
    // 30000 stereo frames hold two whole rounds of 11025 and part of a third, so both seams, at
    // 11025 and 22050, are heard.
    std::vector<float> out(2 * 30000);
    rt::Ramp ramp;
    size_t at = 0;
    while (at < 30000) at += music->render(out.data() + 2 * at, 30000 - at, ramp);
    float loudest = 0;
    for (size_t f = 0; f < 30000; ++f) {
        // Exact equality holds because one mono sample goes to both sides.
        ASSERT_EQ(out[2 * f], out[2 * f + 1]) << f;
        loudest = std::max(loudest, std::fabs(out[2 * f]));
    }
    EXPECT_GT(loudest, 0.3f);
    EXPECT_EQ(out[2 * 11025], out[0]) << "round again from the first sample";
    EXPECT_EQ(out[2 * (22050 + 200)], out[2 * 200]);
}

std::vector<std::string> logged;
// Category and priority are ignored: any line logged through SDL counts, and the test's exact line
// counts rest on that.
void keepLine(void*, int, SDL_LogPriority, const char* message) {
    logged.emplace_back(message);
}

std::atomic<long> loud{0};
// Each side of a stereo frame counts on its own, hence 2 * frames. The sum is kept in a local and
// added to the atomic once a buffer.
void countLoud(void*, const float* s, size_t frames) {
    long n = 0;
    for (size_t i = 0; i < 2 * frames; ++i) n += std::fabs(s[i]) > 0.01f;
    loud += n;
}
// Loud samples mixed over the next `ms` milliseconds.
long loudOver(int ms) {
    // Drops what was counted before the wait, so only sound mixed from here on is returned.
    loud = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return loud.exchange(0);
}

TEST(SoundFiles, ADamagedOrEmptyFileIsReportedOnceAndPlaysNothingWhileTheRestPlaysOn) {
    FixtureFolder folder;
    const std::string music =
        bytesOf(std::filesystem::path(KOROKUJI_RESOURCE_DIR) / "Sound/bgm_turn.ogg");
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"Sound/emptyWav.wav", ""},
        {"Sound/junkWav.wav", "RIFF\x10\x00\x00\x00WAVEjunkjunkjunk"},
        {"Sound/silentWav.wav", wav(44100, 1, {})},  // a header and no sound
        {"Sound/emptyOgg.ogg", ""},
        {"Sound/junkOgg.ogg", "OggS" + std::string(400, '\x5a')},
        {"Sound/headlessOgg.ogg", music.substr(0, 2000)},  // cut inside its headers
    };
    for (const auto& f : files) folder.write(f.name, f.bytes);

    SDL_LogOutputFunction before = nullptr;
    void* beforeUser = nullptr;
    SDL_LogGetOutputFunction(&before, &beforeUser);
    // Set before the player is made and put back after its scope closes, so lines logged while it
    // starts or shuts down are caught too.
    SDL_LogSetOutputFunction(keepLine, nullptr);
    logged.clear();
    {
        rt::SoundPlayer player(folder.root());
        ASSERT_TRUE(player.available()) << "SDL_AUDIODRIVER=dummy opens a device";
        rt::SoundPlayer::setListener(countLoud, nullptr);
        for (const auto& f : files) {
            const std::string clip = std::filesystem::path(f.name).replace_extension().string();
            SCOPED_TRACE(clip);
            logged.clear();
            // Four calls for one broken clip, two to play it and two to duck under it, may log a
            // single line between them.
            for (int twice = 0; twice < 2; ++twice) {
                player.play(clip, 1);
                player.duckMusicUnder(clip);
            }
            ASSERT_EQ(logged.size(), 1u) << "reported once, as a sound";
            EXPECT_NE(logged[0].find(f.name), std::string::npos) << logged[0];
            for (int twice = 0; twice < 2; ++twice) player.playMusic(clip, true);
            ASSERT_EQ(logged.size(), 2u) << "and once as music";
            EXPECT_NE(logged[1].find("music"), std::string::npos) << logged[1];
            EXPECT_EQ(loudOver(60), 0) << "nothing plays";
        }
        // A piece cut short plays what it has and goes round again.
        folder.write("Sound/cut.ogg", music.substr(0, music.size() / 3));
        player.playMusic("Sound/cut", true);
        player.advanceTo(0.1);
        EXPECT_GT(loudOver(300), 0);
        player.stopMusic();
        // The count is thrown away: the wait lets the stopped music run out, so that it is not
        // taken for the beep.
        loudOver(100);
        player.play("Sound/beep", 1);
        EXPECT_GT(loudOver(300), 0) << "the good clips play on";
        rt::SoundPlayer::setListener(nullptr, nullptr);
    }
    SDL_LogSetOutputFunction(before, beforeUser);
}

}  // namespace
