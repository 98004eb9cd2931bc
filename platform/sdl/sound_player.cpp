#include "platform/sdl/sound_player.h"

#include <SDL.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/sdl/mixer_library.h"

namespace rt {

namespace {
constexpr int kChannels = 16;
constexpr int kMaxChannels = 64;

// ALSA prints a screenful of its own diagnostics to stderr when a machine has no sound card.
// SDL loads the library by name, so the copy loaded here is the one SDL uses: its messages go
// nowhere, and the one line below says what they meant.
#if defined(__linux__) && !defined(__ANDROID__)
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif
void* silenceAlsa() {
#if defined(__linux__) && !defined(__ANDROID__)
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return nullptr;
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(quietAlsa);
    return alsa;
#else
    return nullptr;
#endif
}

int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// SDL_mixer keeps its device's id to itself; it is the one device of this program that plays.
SDL_AudioDeviceID mixerDevice() {
    for (SDL_AudioDeviceID id = 2; id < 64; ++id)
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) return id;
    return 0;
}
}  // namespace

SoundPlayer::SoundPlayer(std::filesystem::path root, bool followClock, const std::string& library)
    : root_(std::move(root)), followClock_(followClock) {
    std::string why;
    mix_ = loadMixer(library.empty() ? kMixerLibrary : library, &why);
    if (!mix_) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "no sound library, playing silently (%s)",
                    why.c_str());
        return;
    }
    alsa_ = silenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "no sound device, playing silently (%s)",
                    SDL_GetError());
        return;
    }
    mix_->Init(MIX_INIT_OGG);
    // Float samples: the sum of music and effects may pass full scale on its way to the limiter.
    if (mix_->OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "no sound device, playing silently (%s)",
                    SDL_GetError());
        mix_->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Uint16 format = 0;
    mix_->QuerySpec(&rate_, &format, &channels_);
    if (format == AUDIO_F32SYS) limiter_ = std::make_unique<MixLimiter>(rate_, channels_);
    mix_->SetPostMix(&SoundPlayer::postMix, this);
    mix_->AllocateChannels(kChannels);
    channelVolume_.assign(kChannels, 1.0f);
    if (followClock_) {
        device_ = mixerDevice();
        if (device_ == 0) {
            followClock_ = false;
            warnOnce("sound cannot follow the game's clock: the mixer's device is not found");
        } else {
            holdMixing(true);
        }
    }
}

SoundPlayer::~SoundPlayer() {
    close();
#if defined(__linux__) && !defined(__ANDROID__)
    if (alsa_) dlclose(alsa_);
#endif
}

void SoundPlayer::close() {
    if (!open_) return;
    holdMixing(false);
    open_ = false;
    mix_->SetPostMix(nullptr, nullptr);
    mix_->HaltChannel(-1);
    mix_->HaltMusic();
    if (music_) mix_->FreeMusic(music_);
    for (auto& [name, c] : chunks_)
        if (c) mix_->FreeChunk(c);
    mix_->CloseAudio();
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Runs on the audio thread once music and effects are mixed into `stream`.
void SoundPlayer::postMix(void* self, uint8_t* stream, int bytes) {
    auto* player = static_cast<SoundPlayer*>(self);
    const size_t frameBytes = sizeof(float) * static_cast<size_t>(player->channels_);
    const size_t frames = static_cast<size_t>(bytes) / frameBytes;
    if (player->limiter_) player->limiter_->process(reinterpret_cast<float*>(stream), frames);
    player->mixed_ += static_cast<int64_t>(frames);
}

void SoundPlayer::holdMixing(bool hold) {
    if (!followClock_ || hold == held_) return;
    if (hold)
        SDL_LockAudioDevice(device_);
    else
        SDL_UnlockAudioDevice(device_);
    held_ = hold;
}

void SoundPlayer::advanceTo(double seconds) {
    now_ = seconds;
    applyMusicVolume();
    if (!open_ || !followClock_) return;
    if (origin_ < 0) origin_ = seconds;
    const auto target = static_cast<int64_t>(std::llround((seconds - origin_) * rate_));
    if (mixed_.load() >= target) return;
    // Let the audio thread mix until it has caught up with the game, then hold it again. It
    // may mix one buffer more before it is held: the next frame waits that much less.
    holdMixing(false);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mixed_.load() < target) {
        if (std::chrono::steady_clock::now() > giveUp) {
            warnOnce("sound stopped following the game's clock: the device does not mix");
            followClock_ = false;
            return;
        }
        std::this_thread::yield();
    }
    holdMixing(true);
}

void SoundPlayer::warnOnce(const std::string& what) {
    if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
    warned_.push_back(what);
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", what.c_str());
}

std::filesystem::path SoundPlayer::find(const std::string& clip) const {
    for (const char* ext : {".ogg", ".wav"}) {
        const std::filesystem::path p = root_ / (clip + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

Mix_Chunk* SoundPlayer::chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    const std::filesystem::path p = find(clip);
    if (p.empty()) {
        warnOnce("sound \"" + clip + "\": no .ogg or .wav under " + root_.string());
    } else if (!(c = mix_->LoadWAV(p.string().c_str()))) {
        warnOnce("sound \"" + clip + "\": " + SDL_GetError());
    }
    chunks_[clip] = c;
    return c;
}

int SoundPlayer::freeChannel() {
    int ch = mix_->GroupAvailable(-1);
    if (ch >= 0) return ch;
    const int count = static_cast<int>(channelVolume_.size());
    if (count < kMaxChannels) {
        mix_->AllocateChannels(count + kChannels);
        channelVolume_.resize(static_cast<size_t>(count + kChannels), 1.0f);
        return count;
    }
    return mix_->GroupOldest(-1);  // every channel busy: the oldest sound gives way
}

void SoundPlayer::play(const std::string& clip, float volume) {
    if (!open_) return;
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    const int ch = freeChannel();
    if (ch < 0) return;
    // The volume is set before the sound starts so no sample plays at a stale level.
    channelVolume_[static_cast<size_t>(ch)] = std::clamp(volume, 0.0f, 1.0f);
    mix_->Volume(ch, mixVolume(channelVolume_[static_cast<size_t>(ch)] * effectsVolume_ * master_));
    mix_->PlayChannel(ch, c, 0);
}

void SoundPlayer::duckMusicUnder(const std::string& clip) {
    if (!open_) return;
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    const double frames =
        static_cast<double>(c->alen) / (sizeof(float) * static_cast<double>(channels_));
    ducking_.duck(now_, frames / rate_);
    applyMusicVolume();
}

void SoundPlayer::playMusic(const std::string& clip, bool loop) {
    if (!open_) return;
    if (clip == musicClip_ && music_ && mix_->PlayingMusic()) return;  // already playing
    stopMusic();
    const std::filesystem::path p = find(clip);
    if (p.empty()) {
        warnOnce("music \"" + clip + "\": no .ogg or .wav under " + root_.string());
        return;
    }
    music_ = mix_->LoadMUS(p.string().c_str());
    if (!music_) {
        warnOnce("music \"" + clip + "\": " + SDL_GetError());
        return;
    }
    musicClip_ = clip;
    appliedMusic_ = -1;
    applyMusicVolume();
    mix_->PlayMusic(music_, loop ? -1 : 1);
}

void SoundPlayer::stopMusic() {
    if (!open_) return;
    mix_->HaltMusic();
    if (music_) mix_->FreeMusic(music_);
    music_ = nullptr;
    musicClip_.clear();
}

void SoundPlayer::applyChannelVolumes() {
    if (!open_) return;
    for (size_t ch = 0; ch < channelVolume_.size(); ++ch)
        mix_->Volume(static_cast<int>(ch),
                     mixVolume(channelVolume_[ch] * effectsVolume_ * master_));
}

void SoundPlayer::applyMusicVolume() {
    const float level = musicVolume_ * master_ * ducking_.gain(now_);
    if (!open_ || level == appliedMusic_) return;
    appliedMusic_ = level;
    mix_->VolumeMusic(mixVolume(level));
}

void SoundPlayer::setMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    applyChannelVolumes();
    applyMusicVolume();
}

void SoundPlayer::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    applyMusicVolume();
}

void SoundPlayer::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    applyChannelVolumes();
}

}  // namespace rt
