#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/vorbis_library.h"

namespace rt {

// An Ogg Vorbis file read into memory and decoded from there a stretch at a time, so music can
// be decoded as it plays without touching the disk on the audio thread. One thread at a time.
class OggReader {
  public:
    // nullptr when `file` cannot be read or is not Ogg Vorbis; `error` then says why.
    static std::unique_ptr<OggReader> open(const VorbisApi& api, const std::filesystem::path& file,
                                           std::string* error);
    ~OggReader();
    OggReader(const OggReader&) = delete;
    OggReader& operator=(const OggReader&) = delete;

    int channels() const { return channels_; }
    int rate() const { return rate_; }
    int64_t frames() const { return frames_; }
    // Where the piece loops, from its LOOPSTART and LOOPLENGTH or LOOPEND comments (in frames);
    // the whole file when it names no loop or names one outside the file.
    int64_t loopStart() const { return loopStart_; }
    int64_t loopEnd() const { return loopEnd_; }

    // Decodes up to `frames` frames: `planar` points at one run of samples per channel, valid
    // until the next call. 0 at the end of the file, or when the file is damaged from here on.
    size_t read(float**& planar, size_t frames);
    bool seek(int64_t frame);

    // The file's bytes and the decoder's read position in them (what the decoder reads through).
    struct Source {
        std::vector<unsigned char> bytes;
        size_t at = 0;
    };

  private:
    OggReader(const VorbisApi& api, std::vector<unsigned char> bytes);
    void findLoop();

    const VorbisApi& api_;
    Source source_;  // the decoder keeps its address: a reader never moves
    OggVorbis_File file_{};
    bool opened_ = false;
    int channels_ = 0, rate_ = 0;
    int64_t frames_ = 0, loopStart_ = 0, loopEnd_ = 0;
};

}  // namespace rt
