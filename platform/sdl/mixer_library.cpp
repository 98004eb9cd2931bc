/*
 * Fills a table of SDL_mixer function pointers, from the linked functions in a web build and by
 * name from a shared library elsewhere. loadMixer() passes whichever load() was compiled to
 * bindOnce(), and a failure travels back as text in the result.
 */
#include "platform/sdl/mixer_library.h"

#include <memory>

#include "platform/base/shared_library.h"

namespace rt {

namespace {

// Kept open once loaded: the mixer's audio thread lives in it.
using Loaded = BoundLibrary<MixerApi>;

#ifdef __EMSCRIPTEN__
// The page is one program: SDL_mixer is linked in.
Loaded load(const std::string&) {
    Loaded l;
    // Filled by position, so the order must follow the fields of MixerApi. The compiler catches
    // many swaps but not all: Mix_Quit and Mix_CloseAudio have the same type.
    l.api = {&Mix_Init,        &Mix_Quit,         &Mix_OpenAudio,        &Mix_CloseAudio,
             &Mix_QuerySpec,   &Mix_SetPostMix,   &Mix_AllocateChannels, &Mix_GroupAvailable,
             &Mix_GroupOldest, &Mix_LoadWAV,      &Mix_FreeChunk,        &Mix_PlayChannel,
             &Mix_HaltChannel, &Mix_Volume,       &Mix_LoadMUS,          &Mix_FreeMusic,
             &Mix_PlayMusic,   &Mix_PlayingMusic, &Mix_HaltMusic,        &Mix_VolumeMusic};
    return l;
}
#else
Loaded load(const std::string& file) {
    Loaded l;
    // The pointers bound below lead into this library, so it is kept in the same result as the
    // table.
    l.library = std::make_unique<SharedLibrary>(file);
    SharedLibrary* lib = l.library.get();
    MixerApi& a = l.api;
    // The chain stops at the first name that fails, so the error is read right after that failure
    // and the later pointers are not bound. The table is usable only as a whole.
    const bool whole =
        lib->loaded() && lib->bind(a.Init, "Mix_Init") && lib->bind(a.Quit, "Mix_Quit") &&
        lib->bind(a.OpenAudio, "Mix_OpenAudio") && lib->bind(a.CloseAudio, "Mix_CloseAudio") &&
        lib->bind(a.QuerySpec, "Mix_QuerySpec") && lib->bind(a.SetPostMix, "Mix_SetPostMix") &&
        lib->bind(a.AllocateChannels, "Mix_AllocateChannels") &&
        lib->bind(a.GroupAvailable, "Mix_GroupAvailable") &&
        lib->bind(a.GroupOldest, "Mix_GroupOldest") && lib->bind(a.LoadWAV, "Mix_LoadWAV") &&
        lib->bind(a.FreeChunk, "Mix_FreeChunk") && lib->bind(a.PlayChannel, "Mix_PlayChannel") &&
        lib->bind(a.HaltChannel, "Mix_HaltChannel") && lib->bind(a.Volume, "Mix_Volume") &&
        lib->bind(a.LoadMUS, "Mix_LoadMUS") && lib->bind(a.FreeMusic, "Mix_FreeMusic") &&
        lib->bind(a.PlayMusic, "Mix_PlayMusic") && lib->bind(a.PlayingMusic, "Mix_PlayingMusic") &&
        lib->bind(a.HaltMusic, "Mix_HaltMusic") && lib->bind(a.VolumeMusic, "Mix_VolumeMusic");
    if (!whole) l.error = lib->error();
    return l;
}
#endif

}  // namespace

const MixerApi* loadMixer(const std::string& file, std::string* error) {
    return bindOnce<MixerApi>(file, error, load);
}

}  // namespace rt
