// The three pieces of music as the game decodes them: a minute or more each, and a loop whose
// seam cannot be heard: the step from its last sample to its first is no larger than the steps
// the music takes anyway, and the level just before and just after the seam is the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/ogg_reader.h"
#include "platform/sdl/vorbis_library.h"

namespace {

struct Piece {
    std::vector<int16_t> samples;  // interleaved stereo
    size_t loopStart = 0, loopEnd = 0;
    size_t frames() const { return samples.size() / 2; }
};

// Decodes as the game's player does, at the music's own rate, to 16-bit steps.
Piece decode(const std::filesystem::path& file) {
    Piece p;
    std::string error;
    const rt::VorbisApi* vorbis = rt::loadVorbis(rt::kVorbisLibrary, &error);
    if (!vorbis) {
        ADD_FAILURE() << error;
        return p;
    }
    const auto reader = rt::OggReader::open(*vorbis, file, &error);
    if (!reader) {
        ADD_FAILURE() << file << ": " << error;
        return p;
    }
    EXPECT_EQ(reader->rate(), 44100);
    EXPECT_EQ(reader->channels(), 2);
    p.loopStart = static_cast<size_t>(reader->loopStart());
    p.loopEnd = static_cast<size_t>(reader->loopEnd());
    float** planar = nullptr;
    while (const size_t n = reader->read(planar, 4096))
        for (size_t f = 0; f < n; ++f)
            for (int c = 0; c < 2; ++c)
                p.samples.push_back(static_cast<int16_t>(
                    std::lround(std::clamp(planar[c][f], -1.0f, 1.0f) * 32767)));
    return p;
}

double rmsDb(const Piece& p, int channel, size_t from, size_t to) {
    double sum = 0;
    for (size_t f = from; f < to; ++f) {
        const double v = p.samples[2 * f + static_cast<size_t>(channel)];
        sum += v * v;
    }
    return 10 * std::log10(sum / static_cast<double>(to - from) + 1);
}

TEST(Music, EachPieceLastsAMinuteAndLoopsWithoutASeam) {
    const std::filesystem::path sound = std::filesystem::path(KOROKUJI_RESOURCE_DIR) / "Sound";
    uintmax_t bytes = 0;
    for (const char* name : {"bgm_turn", "bgm_exchange", "bgm_title"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path file = sound / (std::string(name) + ".ogg");
        bytes += std::filesystem::file_size(file);
        const Piece p = decode(file);
        ASSERT_GE(p.frames(), 60u * 44100) << "at least a minute";
        ASSERT_GT(p.loopEnd, p.loopStart) << "a loop is recorded in the file";
        ASSERT_EQ(p.loopEnd, p.frames()) << "the file ends where the loop does";
        EXPECT_GE(p.loopEnd - p.loopStart, 60u * 44100) << "the repeat itself lasts a minute";

        const size_t window = 44100 / 20;  // 50 ms
        for (int c = 0; c < 2; ++c) {
            std::vector<int> steps;
            steps.reserve(p.loopEnd - p.loopStart);
            for (size_t f = p.loopStart; f + 1 < p.loopEnd; ++f)
                steps.push_back(std::abs(p.samples[2 * (f + 1) + c] - p.samples[2 * f + c]));
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
            const int p99 = steps[steps.size() * 99 / 100];
            const int seam =
                std::abs(p.samples[2 * p.loopStart + c] - p.samples[2 * (p.loopEnd - 1) + c]);
            EXPECT_LE(seam, p99) << "channel " << c;
            const double before = rmsDb(p, c, p.loopEnd - window, p.loopEnd);
            const double after = rmsDb(p, c, p.loopStart, p.loopStart + window);
            EXPECT_LT(std::fabs(before - after), 3) << "channel " << c;
        }
    }
    EXPECT_LE(bytes, 1536u * 1024) << "the three together take at most 1.5 MiB";
}

}  // namespace
