#pragma once
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace rt {

// Sound through SDL_mixer: one-shot clips and looping music from the resource folder
// (<clip>.ogg or .wav). Without an audio device the game runs silently.
class SoundPlayer {
  public:
    explicit SoundPlayer(std::filesystem::path root);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    bool available() const { return open_; }
    void setRoot(std::filesystem::path root) { root_ = std::move(root); }

    // Plays `clip` once at `volume` (0..1) × the master volume.
    void play(const std::string& clip, float volume);
    // Replaces the music; a clip that is already playing goes on undisturbed.
    void playMusic(const std::string& clip, bool loop);
    void stopMusic();
    void setMasterVolume(float volume);
    float masterVolume() const { return master_; }

  private:
    std::filesystem::path find(const std::string& clip) const;
    Mix_Chunk* chunk(const std::string& clip);
    int freeChannel();
    void warnOnce(const std::string& what);
    void close();

    std::filesystem::path root_;
    bool open_ = false;
    float master_ = 1;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: could not be loaded
    std::vector<float> channelVolume_;                    // before the master volume
    Mix_Music* music_ = nullptr;
    std::string musicClip_;
    std::vector<std::string> warned_;
    void* alsa_ = nullptr;  // the sound library, held while its diagnostics are silenced
};

}  // namespace rt
