#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rt {

struct VorbisApi;

// A sound decoded whole at the mixer's rate, for effects played again and again: interleaved
// float samples, one channel or two (a mono clip is kept mono and played on both sides).
struct SoundClip {
    std::vector<float> samples;
    int channels = 1;
    size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
};

// Decodes `file` (.wav through SDL, .ogg through `vorbis`, which may be null where the decoder
// is missing) to `rate`. nullptr when it cannot be read or holds no sound; `error` says why.
std::unique_ptr<SoundClip> loadClip(const std::filesystem::path& file, const VorbisApi* vorbis,
                                    int rate, std::string* error);

}  // namespace rt
