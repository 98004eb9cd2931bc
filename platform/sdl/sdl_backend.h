#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/draw_list.h"
#include "platform/sdl/damage.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/renderer_choice.h"
#include "platform/sdl/text_renderer.h"
#include "platform/sdl/x11_areas.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace rt {

class PictureCache;
class SoundPlayer;

// The game in a desktop window through SDL2: the canvas takes the shape of a resizable,
// high-DPI-aware window (the portrait design widened or heightened, never letterboxed), mouse or
// first touch as the pointer, Escape or the Android back key as the back key, pictures from SVG/PNG
// resources, Japanese and Latin text, sound through our own mixer on SDL's audio device.
//
// How a main loop uses it:
//
//     auto window = rt::SdlBackend::open(options, &error);   // null: print error, exit
//     rt::Runtime runtime(*window, store);
//     Uint64 last = SDL_GetTicks64();
//     while (!runtime.quitRequested()) {
//         if (!window->visible()) {            // hidden or minimised: time stands still
//             window->waitEvents(250);
//             last = SDL_GetTicks64();
//             runtime.tick(0);                 // still takes input (a close request)
//             continue;
//         }
//         const Uint64 now = SDL_GetTicks64();
//         runtime.tick(std::min(now - last, Uint64{100}) / 1000.0);  // input, update, present
//         last = now;
//         if (window->frameChanged() || window->animating() || window->soundChanging())
//             SDL_Delay(...what remains of 1/60 s...);
//         else                                 // a still screen: sleep until input or the
//             window->waitEvents(...ms until runtime.nextScheduledTime(), -1 for never...);
//     }
//
// tick() polls input and presents; present() draws only when the frame differs from the last
// one shown (or something on it animates), so a still game costs next to nothing. Waiting for
// the next scheduled moment keeps the game's timed calls running on a still screen, and a screen
// with nothing scheduled costs no wake-ups at all. (After such a sleep the main loop hands the
// whole wait to tick(), so what fell due in it runs.)
class SdlBackend : public Backend {
  public:
    struct Options {
        std::string title;                      // the window's title
        ScreenInfo screen{};                    // the design's canvas
        std::filesystem::path resourceRoot;     // pictures and sounds
        int windowWidth = 0, windowHeight = 0;  // 0: fitted to the display
        bool hidden = false;                    // start without showing the window (tests)
        // Where large rasterised pictures are kept between runs (empty: nowhere).
        std::filesystem::path rasterCache;
        // The fonts by file name, looked for in fontFolder (empty: resourceRoot/Fonts), else
        // under the system's font folders.
        FontNames fonts;
        std::filesystem::path fontFolder;
        std::vector<std::filesystem::path> systemFontFolders = rt::systemFontFolders();
        // The environment variable that forces a renderer ("software" or "gpu"; empty: none).
        std::string rendererVariable;
        // Log "first frame drawn" when the first picture is on screen (a start-up probe).
        bool logFirstFrame = false;
        // Mix sound in step with the game's clock instead of in real time (see SoundPlayer).
        bool soundFollowsClock = false;
        // The Ogg Vorbis decoder's file, loaded once the first frame is on screen (empty: its
        // usual file).
        std::string soundLibrary;
    };

    // The user's cache folder for an app's rasterised pictures (XDG_CACHE_HOME or ~/.cache,
    // then the app's folder), or empty.
    static std::filesystem::path defaultRasterCache(const std::string& appFolder);
    // Opens the window; nullptr with a reason when SDL, the window or any renderer fails.
    static std::unique_ptr<SdlBackend> open(const Options& options, std::string* error = nullptr);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // --- the Backend seam --------------------------------------------------------------
    void pollInput(InputQueue& queue) override;
    void present(const Runtime& runtime) override;
    ScreenInfo screen() const override;
    void playSound(const std::string& clip, float volume) override;
    void playMusic(const std::string& clip, bool loop) override;
    void stopMusic() override;
    void setMasterVolume(float volume) override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;
    void duckMusicUnder(const std::string& clip) override;
    // Decodes PNG and JPEG bytes (nothing else) once to prove them whole, then keeps them for
    // drawing.
    AddedPicture addPicture(std::string_view bytes) override;
    void removePicture(const std::string& name) override;
    // Measured on the text as it is set at the window's scale.
    std::optional<InkBox> labelInk(const DrawItem& label) override;

    // --- for the main loop -------------------------------------------------------------
    // False while the window is hidden or minimised (nothing is drawn then).
    bool visible() const;
    // Blocks until input arrives or `timeoutMs` passes (a negative timeout waits for input
    // alone); true when input is waiting.
    bool waitEvents(int timeoutMs);
    // Whether the last present() drew a new picture, and whether that picture animates by
    // itself (then every frame is drawn).
    bool frameChanged() const { return frameChanged_; }
    // Draws the next frame in full, whatever it shows (benchmarks, a changed display).
    void invalidate() { dirty_ = true; }
    // While off, frames run and their draw lists are collected but nothing is drawn: a test
    // that plays seconds of a scene before looking at it draws only the frame it looks at.
    void setDrawing(bool on) { drawing_ = on; }
    bool animating() const { return animating_; }
    // Whether the last present() found the screen at rest: nothing changed, or pictures only
    // stepped by a few pixels (slow drifts) and labels took a new text (a running clock). A
    // main loop may then draw at a lower rate.
    bool resting() const { return resting_; }
    // Seconds from the last present() until a picture moving on as it moved since the one
    // before reaches another whole pixel (0: something moved off whole pixels; infinity:
    // nothing moved). A main loop at rest can sleep until then.
    double untilNextPixel() const { return nextPixel_; }
    // Whether the music is dipping under a fanfare or coming back: frames must go on (each
    // moves its level) even on a still screen.
    bool soundChanging() const;

    // --- facts ---------------------------------------------------------------------------
    const RendererChoice& rendererChoice() const { return choice_; }
    std::string rendererName() const;
    bool soundAvailable() const;
    uint64_t framesDrawn() const { return framesDrawn_; }
    // Pixels drawn over all frames (a frame that only changed a little draws only that part).
    uint64_t pixelsDrawn() const { return pixelsDrawn_; }
    void setResourceRoot(const std::filesystem::path& root);
    // The parts of the window that the system covers (a phone's notch and home bar), in window
    // points; the whole window is safe until told otherwise.
    void setSafeInsets(Insets windowPoints);
    // The canvas area inside the window, in the renderer's output pixels, and its scale.
    struct Viewport {
        int x, y, w, h;
        float scale;  // output pixels per logical unit
    };
    Viewport viewport() const;
    // A copy of the canvas as last drawn (ARGB8888, the caller frees it); nullptr before the
    // first frame.
    SDL_Surface* captureFrame() const;
    // The same in `pixelFormat` (an SDL_PIXELFORMAT_…): RGB24 is what the PNG writer takes
    // without a copy of its own.
    SDL_Surface* captureFrame(uint32_t pixelFormat) const;
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    PictureCache& pictures() { return *pictures_; }
    TextRenderer& text() { return *text_; }

  private:
    SdlBackend() = default;
    bool init(const Options& options, std::string* error);
    void handle(const SDL_Event& e, InputQueue& queue);
    Vec2 toCanvas(float windowX, float windowY) const;
    bool ensureFrameTexture(int w, int h);
    // Tells the painter which screen pictures the partial frame's `areas` redraw unchanged
    // (`prints` against the last frame's, item by item).
    void noteBeneath(const std::vector<ItemPrint>& prints, const std::vector<SDL_Rect>& areas);
    // Foresees from the items just placed and those placed before when a drift next steps.
    void followDrifts(double now);

    Options options_;
    Insets safeInsets_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;  // the canvas as last drawn, where the window does not keep it
    int frameW_ = 0, frameH_ = 0;
    RendererChoice choice_{RendererKind::Software, ""};
    std::unique_ptr<PictureCache> pictures_;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<X11Areas> x11Areas_;  // partial frames sent without a round trip
    bool x11Tried_ = false;
    // Opened at the third frame, or when first asked about (see sound()).
    mutable std::unique_ptr<SoundPlayer> sound_;
    SoundPlayer& sound() const;
    bool soundWaits() const;
    struct EarlySound {
        std::vector<std::pair<std::string, float>> clips;
        std::string music;
        bool loop = true, stopMusic = false;
        std::optional<float> volume, musicVolume, effectsVolume;
    } mutable early_;   // played before the device opened
    int presents_ = 0;  // frames presented (drawn or not), counted up to the sound's start
    bool sdlStarted_ = false;

    DrawList list_;
    std::vector<PlacedItem> placed_;
    std::vector<uint64_t> shapes_;      // of list_'s items, as frameHash() left them
    std::vector<ItemPrint> prints_;     // the items of the frame on screen
    std::vector<PicturePlace> places_;  // where the items of the last frame placed lay
    double placedAt_ = 0;               // and when, in frame time
    double nextPixel_ = 0;
    Viewport lastVp_{0, 0, 0, 0, 0};
    uint64_t lastScene_ = 0;  // background, camera and canvas of the frame on screen
    std::string drawnScene_;  // the scene of the last frame placed
    // Whether the software renderer draws straight into the window (its pixels persist);
    // otherwise into the canvas texture, copied to the window every frame.
    bool direct_ = false;
    bool lastDirect_ = false;  // how the frame on screen was drawn
    uint64_t pixelsDrawn_ = 0;
    uint64_t lastHash_ = 0;
    bool dirty_ = true;  // the window needs drawing whatever the frame shows
    bool drawing_ = true;
    bool frameChanged_ = false;
    bool animating_ = false;
    bool resting_ = false;
    uint64_t framesDrawn_ = 0;

    bool textInput_ = false;  // SDL text input is on (a text field has the focus)
    int64_t finger_ = -1;     // the touch that acts as the pointer
};

}  // namespace rt
