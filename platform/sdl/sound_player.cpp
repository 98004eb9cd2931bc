#include "platform/sdl/sound_player.h"

#include <SDL.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/sdl/ogg_reader.h"
#include "platform/sdl/sound_clip.h"
#include "platform/sdl/sound_mixer.h"
#include "platform/sdl/vorbis_library.h"

namespace rt {

namespace {
constexpr int kRate = 44100;
// 2048 frames (46 ms) a buffer: a tap is heard within one or two buffers, soon enough for
// buttons and tiles; against 1024 frames the audio thread wakes half as often and costs a third
// less on a screen with music (decoding costs the same per second at any size; each wake-up
// finds the decoder cold).
constexpr int kBufferFrames = 2048;

std::atomic<SoundPlayer::Listener> listener{nullptr};
std::atomic<void*> listenerUser{nullptr};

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

// Holds the player's lock for a moment.
class Locked {
  public:
    explicit Locked(SDL_mutex* m) : m_(m) { SDL_LockMutex(m_); }
    ~Locked() { SDL_UnlockMutex(m_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

  private:
    SDL_mutex* m_;
};
}  // namespace

void SoundPlayer::setListener(Listener l, void* user) {
    listener.store(nullptr);
    listenerUser.store(user);
    listener.store(l);
}

SoundPlayer::SoundPlayer(std::filesystem::path root, bool followClock, const std::string& library)
    : root_(std::move(root)), followClock_(followClock) {
    std::string why;
    vorbis_ = loadVorbis(library.empty() ? kVorbisLibrary : library, &why);
    if (!vorbis_) {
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
    audioStarted_ = true;
    mixer_ = std::make_unique<SoundMixer>(kRate);
    lock_ = SDL_CreateMutex();
    if (followClock_) {
        wake_ = SDL_CreateCond();
        caughtUp_ = SDL_CreateCond();
    }
    // Float samples: the sum of music and effects may pass full scale on its way to the limiter.
    // SDL converts to whatever the device plays.
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SoundPlayer::mixInto;
    want.userdata = this;
    device_ = lock_ ? SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0) : 0;
    if (device_ == 0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "no sound device, playing silently (%s)",
                    SDL_GetError());
        close();
        return;
    }
    if (followClock_ && (!wake_ || !caughtUp_)) {
        followClock_ = false;
        warnOnce(std::string("sound cannot follow the game's clock: ") + SDL_GetError());
    }
    open_ = true;
    rate_ = have.freq;
    bufferFrames_ = have.samples;
    askedFrames_ = have.samples;
    applyEffectsVolume();
    applyMusicVolume();
    SDL_PauseAudioDevice(device_, 0);
}

SoundPlayer::~SoundPlayer() {
    close();
#if defined(__linux__) && !defined(__ANDROID__)
    if (alsa_) dlclose(alsa_);
#endif
}

void SoundPlayer::close() {
    if (device_ != 0) {
        {
            Locked l(lock_);
            closing_ = true;
            if (wake_) SDL_CondBroadcast(wake_);
        }
        SDL_CloseAudioDevice(device_);  // waits for the audio thread
        device_ = 0;
    }
    open_ = false;
    mixer_.reset();
    clips_.clear();
    if (wake_) SDL_DestroyCond(wake_);
    if (caughtUp_) SDL_DestroyCond(caughtUp_);
    if (lock_) SDL_DestroyMutex(lock_);
    wake_ = caughtUp_ = nullptr;
    lock_ = nullptr;
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted_ = false;
}

// Runs on the audio thread (on a web page: from the browser's audio processing, between frames).
void SoundPlayer::mixInto(void* self, uint8_t* stream, int bytes) {
    auto* p = static_cast<SoundPlayer*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const size_t frames = static_cast<size_t>(bytes) / (2 * sizeof(float));
    {
        Locked l(p->lock_);
        p->askedFrames_ = frames;
        while (p->followClock_ && !p->closing_ &&
               p->mixer_->mixed() + static_cast<int64_t>(frames) > p->allowed_) {
            p->waiting_ = true;
            SDL_CondSignal(p->caughtUp_);
            SDL_CondWait(p->wake_, p->lock_);
            p->waiting_ = false;
        }
        if (p->closing_) {
            std::memset(stream, 0, static_cast<size_t>(bytes));
            return;
        }
        p->mixer_->mix(out, frames);
    }
    if (const Listener l = listener.load()) l(listenerUser.load(), out, frames);
}

int64_t SoundPlayer::framesMixed() const {
    return mixer_ ? mixer_->mixed() : 0;
}

int64_t SoundPlayer::clockFrame() const {
    if (!followClock_ || origin_ < 0) return 0;  // in real time: at once
    return static_cast<int64_t>(std::llround((now_ - origin_) * rate_));
}

void SoundPlayer::advanceTo(double seconds) {
    now_ = seconds;
    applyMusicVolume();
    if (!open_ || !followClock_) return;
    if (origin_ < 0) origin_ = seconds;
    followTo(clockFrame());
}

// Lets the audio thread mix every whole buffer up to `frame`, and waits until it has.
void SoundPlayer::followTo(int64_t frame) {
    Locked l(lock_);
    allowed_ = std::max(allowed_, frame);
    SDL_CondSignal(wake_);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!(waiting_ && mixer_->mixed() + static_cast<int64_t>(askedFrames_) > allowed_)) {
        SDL_CondWaitTimeout(caughtUp_, lock_, 100);
        if (std::chrono::steady_clock::now() > giveUp) {
            followClock_ = false;
            SDL_CondSignal(wake_);
            SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION,
                        "sound stopped following the game's clock: the device does not mix");
            return;
        }
    }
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

const SoundClip* SoundPlayer::clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    std::unique_ptr<SoundClip> c;
    const std::filesystem::path p = find(name);
    std::string why;
    if (p.empty())
        warnOnce("sound \"" + name + "\": no .ogg or .wav under " + root_.string());
    else if (!(c = loadClip(p, vorbis_, rate_, &why)))
        warnOnce("sound \"" + name + "\": " + p.string() + ": " + why);
    return (clips_[name] = std::move(c)).get();
}

void SoundPlayer::play(const std::string& name, float volume) {
    if (!open_) return;
    const SoundClip* c = clip(name);
    if (!c) return;
    Locked l(lock_);
    mixer_->play(c, std::clamp(volume, 0.0f, 1.0f), clockFrame());
}

void SoundPlayer::duckMusicUnder(const std::string& name) {
    if (!open_) return;
    const SoundClip* c = clip(name);
    if (!c) return;
    ducking_.duck(now_, static_cast<double>(c->frames()) / rate_);
    applyMusicVolume();
}

void SoundPlayer::playMusic(const std::string& name, bool loop) {
    if (!open_) return;
    if (name == musicClip_) {
        Locked l(lock_);
        if (mixer_->musicPlaying()) return;  // already playing
    }
    stopMusic();
    const std::filesystem::path p = find(name);
    if (p.empty()) {
        warnOnce("music \"" + name + "\": no .ogg or .wav under " + root_.string());
        return;
    }
    // An Ogg piece at the mixer's rate is decoded as it plays; anything else is decoded whole.
    std::string why;
    std::unique_ptr<MusicSource> music;
    if (p.extension() == ".ogg") {
        auto reader = OggReader::open(*vorbis_, p, &why);
        if (reader && reader->rate() == rate_ && reader->channels() <= 2)
            music = streamedMusic(std::move(reader), loop);
    }
    if (!music && why.empty())
        if (auto whole = loadClip(p, vorbis_, rate_, &why))
            music = clipMusic(std::move(whole), loop);
    if (!music) {
        warnOnce("music \"" + name + "\": " + p.string() + ": " + why);
        return;
    }
    musicClip_ = name;
    appliedMusic_ = -1;
    applyMusicVolume();
    Locked l(lock_);
    mixer_->setMusic(std::move(music), clockFrame());  // replaces nothing: stopped above
}

void SoundPlayer::stopMusic() {
    if (!open_) return;
    std::unique_ptr<MusicSource> old;
    {
        Locked l(lock_);
        old = mixer_->setMusic(nullptr);
    }
    musicClip_.clear();
    // `old` is freed here, away from the audio thread.
}

void SoundPlayer::applyEffectsVolume() {
    if (open_) mixer_->setEffectsGain(effectsVolume_ * master_);
}

void SoundPlayer::applyMusicVolume() {
    const float level = musicVolume_ * master_ * ducking_.gain(now_);
    if (!open_ || level == appliedMusic_) return;
    appliedMusic_ = level;
    mixer_->setMusicGain(level);
}

void SoundPlayer::setMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    applyEffectsVolume();
    applyMusicVolume();
}

void SoundPlayer::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    applyMusicVolume();
}

void SoundPlayer::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    applyEffectsVolume();
}

}  // namespace rt
