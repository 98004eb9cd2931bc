#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/vorbis_library.h"

namespace rt {

// An Ogg Vorbis file decoded a stretch at a time as it is read, so music is decoded as it plays
// (a few kilobytes read at a time, from the system's file cache after the first round) rather
// than held whole. One thread at a time.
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

  private:
    OggReader(const VorbisApi& api, std::FILE* file) : api_(api), source_(file) {}
    void findLoop();

    const VorbisApi& api_;
    std::FILE* source_;
    OggVorbis_File file_{};
    bool opened_ = false;
    int channels_ = 0, rate_ = 0;
    int64_t frames_ = 0, loopStart_ = 0, loopEnd_ = 0;
};

}  // namespace rt
