#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/math.h"
#include "platform/core/input.h"
#include "platform/scene/screen.h"

namespace rt {

class Runtime;
struct DrawItem;

// What the runtime needs from the machine it runs on: input, drawing, sound and the screen. The
// headless backend records; the window backend draws and plays. Game code never sees a backend,
// only the runtime. (The phone's utilities, a screenshot or the share sheet, are a service:
// platform/services/phone/.)
class Backend {
  public:
    virtual ~Backend() = default;
    // Appends the input that arrived since the last call.
    virtual void pollInput(InputQueue& queue) = 0;
    // Draws the current state of the runtime's scene (called once per frame, after updates).
    virtual void present(const Runtime& runtime) = 0;
    virtual ScreenInfo screen() const = 0;

    virtual void playSound(const std::string& clip, float volume) = 0;
    virtual void playMusic(const std::string& clip, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void setMasterVolume(float volume) = 0;
    // Music and effects each have a volume of their own (0..1), under the master volume.
    virtual void setMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    // Lowers the music while `clip`, which has just started, plays, and brings it back after.
    virtual void duckMusicUnder(const std::string& clip) = 0;

    // A picture made from PNG or JPEG bytes (see pictureFromBytes), drawn under the returned
    // name until removePicture. This base checks the header only and gives a fresh name; a
    // backend that draws decodes the bytes and refuses those it cannot decode.
    struct AddedPicture {
        std::string name;
        int width = 0, height = 0;
        std::string error;  // not empty: no picture was made
    };
    virtual AddedPicture addPicture(std::string_view bytes);
    virtual void removePicture(const std::string& name) { (void)name; }

    // The box of a label's ink (the glyphs it draws, as fitted to its rectangle) in the label's
    // own units, centred on its origin, y up; nothing when this backend sets no text or the
    // label draws none.
    struct InkBox {
        float x, y, w, h;  // bottom-left corner and size
    };
    virtual std::optional<InkBox> labelInk(const DrawItem& label) {
        (void)label;
        return std::nullopt;
    }

    // Scripted input (QA scripts, tests), taken by the next pollInput after the device's own.
    void inject(const InputEvent& e) { injected_.push_back(e); }

  protected:
    void takeInjected(InputQueue& queue) {
        for (const InputEvent& e : injected_) queue.push(e);
        injected_.clear();
    }

  private:
    std::deque<InputEvent> injected_;
    uint64_t pictures_ = 0;
};

}  // namespace rt
