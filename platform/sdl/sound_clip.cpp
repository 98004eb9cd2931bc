/*
 * Turns a whole sound file into float samples at the mixer's rate before it is played. loadClip
 * picks a loader by the file's extension, and both loaders hand what they decoded to convert,
 * except that an Ogg file already at the right rate with one or two channels skips it. A failure
 * travels up as a null pointer, its reason written to `error` where the caller gave one. An empty
 * result passes through the lower functions as a success and becomes a failure only in loadClip.
 */
#include "platform/sdl/sound_clip.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/sdl/ogg_reader.h"

namespace rt {

namespace {

// `bytes` of `format` samples at `from` Hz, `channels` interleaved, as the mixer's samples: one
// or two channels (more are folded to two by SDL) at `rate`. (SDL's audio stream would keep
// back the last stretch of a short sound; a conversion of the whole converts all of it.)
std::unique_ptr<SoundClip> convert(const void* bytes, size_t size, SDL_AudioFormat format,
                                   int channels, int from, int rate, std::string* error) {
    auto clip = std::make_unique<SoundClip>();
    clip->channels = channels == 1 ? 1 : 2;
    if (size == 0) return clip;  // no sound: said so by the caller
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), from, AUDIO_F32SYS,
                          static_cast<Uint8>(clip->channels), rate) < 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    cvt.len = static_cast<int>(size);
    // SDL converts in place and the data may grow on the way, so the buffer holds len_mult times
    // the input. Turning 16-bit mono into float stereo at the same rate, for example, makes 8
    // bytes of every 2.
    std::vector<Uint8> work(size * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), bytes, size);
    cvt.buf = work.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // len_cvt holds the result's length only after a conversion has run; when none was needed, the
    // bytes are still the input's.
    const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : size;
    clip->samples.resize(converted / sizeof(float));
    std::memcpy(clip->samples.data(), work.data(), clip->samples.size() * sizeof(float));
    return clip;
}

std::unique_ptr<SoundClip> loadWav(const std::filesystem::path& file, int rate,
                                   std::string* error) {
    SDL_AudioSpec wav{};
    Uint8* bytes = nullptr;
    Uint32 size = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &wav, &bytes, &size)) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    auto clip = convert(bytes, size, wav.format, wav.channels, wav.freq, rate, error);
    // convert has made its own copy by now, so SDL's buffer is freed whether it succeeded or not.
    SDL_FreeWAV(bytes);
    return clip;
}

std::unique_ptr<SoundClip> loadOgg(const std::filesystem::path& file, const VorbisApi& vorbis,
                                   int rate, std::string* error) {
    const auto reader = OggReader::open(vorbis, file, error);
    if (!reader) return nullptr;
    const auto channels = static_cast<size_t>(reader->channels());
    std::vector<float> interleaved;
    interleaved.reserve(static_cast<size_t>(reader->frames()) * channels);
    float** planar = nullptr;
    // The reader gives one array per channel, and the mixer wants them interleaved: frame f of a
    // stereo file lands at 2f and 2f + 1. A read of zero frames ends the loop, so frames() above
    // serves only to reserve room.
    while (const size_t n = reader->read(planar, 4096))
        for (size_t f = 0; f < n; ++f)
            for (size_t c = 0; c < channels; ++c) interleaved.push_back(planar[c][f]);
    if (channels <= 2 && reader->rate() == rate) {  // as the mixer plays it already
        auto clip = std::make_unique<SoundClip>();
        clip->channels = static_cast<int>(channels);
        clip->samples = std::move(interleaved);
        return clip;
    }
    return convert(interleaved.data(), interleaved.size() * sizeof(float), AUDIO_F32SYS,
                   reader->channels(), reader->rate(), rate, error);
}

}  // namespace

std::unique_ptr<SoundClip> loadClip(const std::filesystem::path& file, const VorbisApi* vorbis,
                                    int rate, std::string* error) {
    std::unique_ptr<SoundClip> clip;
    if (file.extension() == ".ogg") {
        if (!vorbis) {
            if (error) *error = "no Ogg Vorbis decoder";
            return nullptr;
        }
        clip = loadOgg(file, *vorbis, rate, error);
    } else {
        clip = loadWav(file, rate, error);
    }
    if (clip && clip->samples.empty()) {
        if (error) *error = "holds no sound";
        return nullptr;
    }
    return clip;
}

}  // namespace rt
