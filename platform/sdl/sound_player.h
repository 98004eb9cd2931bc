#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/mix_limiter.h"
#include "platform/sdl/music_ducking.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace rt {

struct MixerApi;

// Sound through SDL_mixer: one-shot clips and looping music from the resource folder
// (<clip>.ogg or .wav). Without an audio device the game runs silently.
//
// The mix is float, so music and effects may add up past full scale before a limiter brings
// the sum back under -1 dBFS: the output never clips. Music loops as its file says (the
// LOOPSTART and LOOPLENGTH or LOOPEND comments of an Ogg file, in samples), so an
// introduction plays once. Music and effects each have a volume under the master volume, and
// a fanfare can lower the music while it plays.
class SoundPlayer {
  public:
    // With `followClock`, sound is mixed in step with the game's clock (advanceTo) rather than
    // in real time: for recording a scripted run through SDL's disk driver at full speed
    // (SDL_DISKAUDIODELAY=0), where the recording must line up with what the game did.
    // SDL_mixer is loaded here, from `library` (empty: its usual file); without it the game
    // runs silently.
    explicit SoundPlayer(std::filesystem::path root, bool followClock = false,
                         const std::string& library = {});
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    bool available() const { return open_; }
    void setRoot(std::filesystem::path root) { root_ = std::move(root); }

    // Plays `clip` once at `volume` (0..1) × the effects volume × the master volume.
    void play(const std::string& clip, float volume);
    // Replaces the music; a clip that is already playing goes on undisturbed.
    void playMusic(const std::string& clip, bool loop);
    void stopMusic();
    void setMasterVolume(float volume);
    float masterVolume() const { return master_; }
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);
    // Lowers the music while `clip` plays (from now, for the clip's length) and brings it back
    // after; call it when the clip starts.
    void duckMusicUnder(const std::string& clip);
    // The game's clock has reached `seconds`: the music follows its ducking, and with
    // followClock the sound is mixed up to this moment before this returns.
    void advanceTo(double seconds);

    // Whether the music is dipped under a fanfare or coming back: advanceTo must keep coming.
    bool musicMoving() const { return open_ && ducking_.active(now_); }
    // The music's volume as set on the mixer now (0..1), ducking included.
    float musicLevel() const { return appliedMusic_; }
    // Frames mixed since the device opened.
    int64_t framesMixed() const { return mixed_.load(); }
    int rate() const { return rate_; }

  private:
    static void postMix(void* self, uint8_t* stream, int bytes);
    std::filesystem::path find(const std::string& clip) const;
    Mix_Chunk* chunk(const std::string& clip);
    int freeChannel();
    void applyChannelVolumes();
    void applyMusicVolume();
    void warnOnce(const std::string& what);
    void holdMixing(bool hold);
    void close();

    std::filesystem::path root_;
    const MixerApi* mix_ = nullptr;  // null: no sound library
    bool open_ = false;
    int rate_ = 44100, channels_ = 2;
    float master_ = 1, musicVolume_ = 1, effectsVolume_ = 1, appliedMusic_ = -1;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: could not be loaded
    std::vector<float> channelVolume_;                    // before the effects and master volumes
    Mix_Music* music_ = nullptr;
    std::string musicClip_;
    std::unique_ptr<MixLimiter> limiter_;  // null unless the mix is float
    MusicDucking ducking_;
    double now_ = 0;
    std::atomic<int64_t> mixed_{0};
    // followClock: the device SDL_mixer opened, held locked except while it mixes up to the
    // game's clock; the clock's reading when mixing began.
    bool followClock_ = false;
    uint32_t device_ = 0;
    bool held_ = false;
    double origin_ = -1;
    std::vector<std::string> warned_;
    void* alsa_ = nullptr;  // the sound library, held while its diagnostics are silenced
};

}  // namespace rt
