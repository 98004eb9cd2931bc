#pragma once
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/draw_list.h"

namespace rt {

// Runs the game without a window: input is scripted, drawing and sound are recorded.
class HeadlessBackend : public Backend {
  public:
    struct Sound {
        std::string clip;
        float volume;
    };
    explicit HeadlessBackend(ScreenInfo screen = {}) : screen_(screen) {}

    // Scripted input, in logical screen units (origin bottom left); taken by the next frame.
    void pointerDown(Vec2 screen) { inject({InputEvent::Type::PointerDown, screen}); }
    void pointerMove(Vec2 screen) { inject({InputEvent::Type::PointerMove, screen}); }
    void pointerUp(Vec2 screen) { inject({InputEvent::Type::PointerUp, screen}); }
    void backKey() { inject({InputEvent::Type::Back, {}}); }
    void key(Key k, bool shift = false) {
        InputEvent e{InputEvent::Type::Key, {}};
        e.key = {k, shift};
        inject(e);
    }
    // The window minimised or hidden (background) and back, and the focus alone.
    void background() { inject({InputEvent::Type::Background, {}}); }
    void foreground() { inject({InputEvent::Type::Foreground, {}}); }
    void focusLost() { inject({InputEvent::Type::FocusLost, {}}); }
    void focusGained() { inject({InputEvent::Type::FocusGained, {}}); }

    // With recording on, every frame's draw list is kept as lastFrame() (off by default: speed).
    void setRecording(bool on) { recording_ = on; }
    const DrawList& lastFrame() const { return last_; }
    int framesPresented() const { return frames_; }

    const std::vector<Sound>& sounds() const { return sounds_; }
    void clearSounds() { sounds_.clear(); }
    const std::string& music() const { return music_; }
    float masterVolume() const { return master_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    // The clips the music was lowered under, in order.
    const std::vector<std::string>& duckedUnder() const { return ducked_; }
    void setScreen(ScreenInfo s) { screen_ = s; }
    // Pictures made from bytes and not yet removed.
    const std::set<std::string>& madePictures() const { return made_; }

    void pollInput(InputQueue& queue) override;
    void present(const Runtime& runtime) override;
    ScreenInfo screen() const override { return screen_; }
    void playSound(const std::string& clip, float volume) override {
        sounds_.push_back({clip, volume});
    }
    void playMusic(const std::string& clip, bool) override { music_ = clip; }
    void stopMusic() override { music_.clear(); }
    void setMasterVolume(float v) override { master_ = v; }
    void setMusicVolume(float v) override { musicVolume_ = v; }
    void setEffectsVolume(float v) override { effectsVolume_ = v; }
    void duckMusicUnder(const std::string& clip) override { ducked_.push_back(clip); }
    AddedPicture addPicture(std::string_view bytes) override;
    void removePicture(const std::string& name) override { made_.erase(name); }

  private:
    ScreenInfo screen_;
    bool recording_ = false;
    DrawList last_;
    int frames_ = 0;
    std::vector<Sound> sounds_;
    std::string music_;
    float master_ = 1, musicVolume_ = 1, effectsVolume_ = 1;
    std::vector<std::string> ducked_;
    std::set<std::string> made_;
};

}  // namespace rt
