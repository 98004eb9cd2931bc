#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/music_ducking.h"

struct SDL_mutex;
struct SDL_cond;

namespace rt {

class SoundMixer;
struct SoundClip;
struct VorbisApi;

// Sound on SDL's audio device: one-shot clips and looping music from the resource folder
// (<clip>.ogg or .wav), mixed by our own mixer at 44.1 kHz stereo float. Effects are decoded
// once and kept; music is decoded as it plays. Without an audio device the game runs silently.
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
    // The Ogg Vorbis decoder is loaded here, from `library` (empty: its usual file); without it
    // the game runs silently.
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
    // followClock the sound is mixed up to this moment before this returns (in whole buffers:
    // what is left over is mixed with the next moment, and a sound started now starts at this
    // very frame of the mix).
    void advanceTo(double seconds);

    // Whether the music is dipped under a fanfare or coming back: advanceTo must keep coming.
    bool musicMoving() const { return open_ && ducking_.active(now_); }
    // The music's volume as set on the mixer now (0..1), ducking included.
    float musicLevel() const { return appliedMusic_; }
    // Frames mixed since the device opened.
    int64_t framesMixed() const;
    int rate() const { return rate_; }
    // Frames the device asks for at a time.
    int bufferFrames() const { return bufferFrames_; }

    // Something that listens to every finished buffer of interleaved stereo floats, on the
    // audio thread (a level meter; tests listen to what is played). Null: no one.
    using Listener = void (*)(void* user, const float* samples, size_t frames);
    static void setListener(Listener listener, void* user);

  private:
    static void mixInto(void* self, uint8_t* stream, int bytes);
    std::filesystem::path find(const std::string& clip) const;
    const SoundClip* clip(const std::string& clip);
    int64_t clockFrame() const;
    void applyEffectsVolume();
    void applyMusicVolume();
    void followTo(int64_t frame);
    void warnOnce(const std::string& what);
    void close();

    std::filesystem::path root_;
    const VorbisApi* vorbis_ = nullptr;  // null: no decoder, no sound
    bool open_ = false;
    bool audioStarted_ = false;  // SDL's audio is started for this player
    uint32_t device_ = 0;
    int rate_ = 44100, bufferFrames_ = 0;
    float master_ = 1, musicVolume_ = 1, effectsVolume_ = 1, appliedMusic_ = -1;
    std::unordered_map<std::string, std::unique_ptr<SoundClip>> clips_;  // null: cannot be loaded
    std::unique_ptr<SoundMixer> mixer_;
    std::string musicClip_;
    MusicDucking ducking_;
    double now_ = 0;
    // Keeps the game's thread and the audio thread apart while the sounds playing change; held
    // by the game only for a moment. With followClock the audio thread waits under it (wake_)
    // until the game's clock lets it mix its next buffer, and says when it has caught up.
    SDL_mutex* lock_ = nullptr;
    SDL_cond* wake_ = nullptr;
    SDL_cond* caughtUp_ = nullptr;
    bool followClock_ = false;
    bool closing_ = false;
    bool waiting_ = false;    // the audio thread waits for the clock
    int64_t allowed_ = 0;     // followClock: frames the audio thread may have mixed
    size_t askedFrames_ = 0;  // what the device asked for last
    double origin_ = -1;      // the clock's reading when mixing began
    std::vector<std::string> warned_;
    void* alsa_ = nullptr;  // the sound library, held while its diagnostics are silenced
};

}  // namespace rt
