// The three pieces of music as the game decodes them: a minute or more each, and a loop whose
// seam cannot be heard: the step from its last sample to its first is no larger than the steps
// the music takes anyway, and the level just before and just after the seam is the same.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

struct Piece {
    std::vector<int16_t> samples;  // interleaved stereo
    size_t loopStart = 0, loopEnd = 0;
    size_t frames() const { return samples.size() / 2; }
};

// Decodes with SDL_mixer at the music's own rate, as the game plays it.
Piece decode(const std::filesystem::path& file) {
    Piece p;
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (!music) {
        ADD_FAILURE() << file << ": " << Mix_GetError();
        return p;
    }
    p.loopStart = static_cast<size_t>(std::llround(Mix_GetMusicLoopStartTime(music) * 44100));
    p.loopEnd = static_cast<size_t>(std::llround(Mix_GetMusicLoopEndTime(music) * 44100));
    Mix_FreeMusic(music);
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        ADD_FAILURE() << file << ": " << Mix_GetError();
        return p;
    }
    p.samples.resize(chunk->alen / sizeof(int16_t));
    std::memcpy(p.samples.data(), chunk->abuf, p.samples.size() * sizeof(int16_t));
    Mix_FreeChunk(chunk);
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
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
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
    Mix_CloseAudio();
}

}  // namespace
