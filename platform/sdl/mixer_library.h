#pragma once
#include <SDL_mixer.h>

#include <string>

namespace rt {

// The part of SDL_mixer the sound player uses. On a desktop the library is loaded when sound
// first starts (after the first frame), not with the program: it brings a synthesiser, tracker
// and codec libraries of its own, which a start need not wait for. A web page links it.
struct MixerApi {
    decltype(&Mix_Init) Init;
    decltype(&Mix_Quit) Quit;
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_QuerySpec) QuerySpec;
    decltype(&Mix_SetPostMix) SetPostMix;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_GroupAvailable) GroupAvailable;
    decltype(&Mix_GroupOldest) GroupOldest;
    decltype(&Mix_LoadWAV) LoadWAV;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_PlayChannel) PlayChannel;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_LoadMUS) LoadMUS;
    decltype(&Mix_FreeMusic) FreeMusic;
    decltype(&Mix_PlayMusic) PlayMusic;
    decltype(&Mix_PlayingMusic) PlayingMusic;
    decltype(&Mix_HaltMusic) HaltMusic;
    decltype(&Mix_VolumeMusic) VolumeMusic;
};

// The library file a desktop build loads.
inline constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

// SDL_mixer from `file`, loaded once per file for the life of the process (main thread).
// nullptr when it cannot be loaded; `error` then says why in one line.
const MixerApi* loadMixer(const std::string& file, std::string* error);

}  // namespace rt
