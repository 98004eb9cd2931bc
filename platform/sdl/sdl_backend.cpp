#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/runtime.h"
#include "platform/core/screen_layout.h"
#include "platform/sdl/damage.h"
#include "platform/sdl/frame_hash.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/sound_player.h"
#include "platform/sdl/text_renderer.h"

namespace rt {

namespace {

void fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
}

// A window as tall as most of the display allows, in the canvas's proportions.
void fitWindow(const ScreenInfo& s, int& w, int& h) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        usable = {0, 0, 720, 1280};
    const float fit = std::min(usable.w * 0.9f / s.width, usable.h * 0.9f / s.height);
    w = std::max(1, static_cast<int>(s.width * fit));
    h = std::max(1, static_cast<int>(s.height * fit));
}

// The keys of play; none while a text field takes the typing (space is typed there). Space and
// Enter do not repeat while held, the arrows and Tab do.
std::optional<KeyPress> playKey(const SDL_Keysym& k, bool typing, bool repeat) {
    const bool shift = (k.mod & KMOD_SHIFT) != 0;
    switch (k.scancode) {
        case SDL_SCANCODE_UP:
            return KeyPress{Key::Up, shift};
        case SDL_SCANCODE_DOWN:
            return KeyPress{Key::Down, shift};
        case SDL_SCANCODE_LEFT:
            return KeyPress{Key::Left, shift};
        case SDL_SCANCODE_RIGHT:
            return KeyPress{Key::Right, shift};
        case SDL_SCANCODE_TAB:
            return KeyPress{Key::Tab, shift};
        case SDL_SCANCODE_SPACE:
            if (typing || repeat) return std::nullopt;
            return KeyPress{Key::Space, shift};
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            if (repeat) return std::nullopt;
            return KeyPress{Key::Enter, shift};
        default:
            return std::nullopt;
    }
}

}  // namespace

std::filesystem::path SdlBackend::defaultRasterCache(const std::string& appFolder) {
    return RasterCache::defaultFolder(appFolder);
}

std::unique_ptr<SdlBackend> SdlBackend::open(const Options& options, std::string* error) {
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    if (!b->init(options, error)) return nullptr;
    return b;
}

bool SdlBackend::init(const Options& options, std::string* error) {
    options_ = options;
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    choice_ = chooseRenderer(options.rendererVariable);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fail(error, "SDL video cannot start");
        return false;
    }
    sdlStarted_ = true;
    // Without a display SDL falls back to a driver that draws nowhere: a window nobody sees,
    // running until killed. Those drivers are for tests and tools that ask for them by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
        if (error) *error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }

    int w = options.windowWidth, h = options.windowHeight;
    if (w <= 0 || h <= 0) fitWindow(options.screen, w, h);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        fail(error, "the window cannot be opened");
        return false;
    }
    renderer_ = createRenderer(window_, choice_);
    if (!renderer_) {
        fail(error, "no renderer for the window");
        return false;
    }
    SDL_Log("renderer: %s (%s)", rendererName().c_str(), choice_.why.c_str());
    direct_ = rendererName() == "software";

    pictures_ =
        std::make_unique<PictureCache>(renderer_, options.resourceRoot, options.rasterCache);
    const std::filesystem::path fontFolder =
        options.fontFolder.empty() ? options.resourceRoot / "Fonts" : options.fontFolder;
    text_ = std::make_unique<TextRenderer>(
        renderer_, findFonts(options.fonts, fontFolder, options.systemFontFolders));
    painter_ = std::make_unique<Painter>(renderer_, *pictures_, *text_);
    // Text input (and a phone's on-screen keyboard) only while a text field has the focus.
    SDL_StopTextInput();
    return true;
}

SdlBackend::~SdlBackend() {
    sound_.reset();
    painter_.reset();
    text_.reset();
    pictures_.reset();
    x11Areas_.reset();
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last one out shuts SDL down fully (that also closes its D-Bus connection).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

std::string SdlBackend::rendererName() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "none";
    return info.name;
}

bool SdlBackend::soundAvailable() const {
    return sound().available();
}

void SdlBackend::setResourceRoot(const std::filesystem::path& root) {
    if (root == options_.resourceRoot) return;
    options_.resourceRoot = root;
    pictures_->setRoot(root);
    if (sound_) sound_->setRoot(root);
    dirty_ = true;
}

// The canvas takes the window's shape (see platform/core/screen_layout.h); a window point is a
// device-independent pixel.
ScreenInfo SdlBackend::screen() const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0 || ww <= 0 || pw <= 0 || ph <= 0)
        return options_.screen;
    const float perPoint = static_cast<float>(pw) / static_cast<float>(ww);
    const Insets safe{safeInsets_.top * perPoint, safeInsets_.right * perPoint,
                      safeInsets_.bottom * perPoint, safeInsets_.left * perPoint};
    return canvasFor(options_.screen, static_cast<float>(pw), static_cast<float>(ph), safe,
                     perPoint);
}

void SdlBackend::setSafeInsets(Insets windowPoints) {
    if (windowPoints == safeInsets_) return;
    safeInsets_ = windowPoints;
    dirty_ = true;
}

std::optional<Backend::InkBox> SdlBackend::labelInk(const DrawItem& label) {
    return painter_->labelInk(label, std::max(viewport().scale, 1e-3f));
}

SdlBackend::Viewport SdlBackend::viewport() const {
    int pw = 1, ph = 1;
    if (SDL_GetRendererOutputSize(renderer_, &pw, &ph) != 0 || pw <= 0 || ph <= 0) pw = ph = 1;
    return {0, 0, pw, ph, static_cast<float>(pw) / screen().width};
}

bool SdlBackend::visible() const {
    const Uint32 f = SDL_GetWindowFlags(window_);
    return !(f & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
}

bool SdlBackend::waitEvents(int timeoutMs) {
    if (timeoutMs < 0) return SDL_WaitEvent(nullptr) == 1;
    return SDL_WaitEventTimeout(nullptr, timeoutMs) == 1;
}

// --- input ---------------------------------------------------------------------------------

Vec2 SdlBackend::toCanvas(float windowX, float windowY) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    const float px = windowX * static_cast<float>(pw) / static_cast<float>(std::max(ww, 1));
    const float py = windowY * static_cast<float>(ph) / static_cast<float>(std::max(wh, 1));
    const Viewport vp = viewport();
    return {(px - static_cast<float>(vp.x)) / vp.scale,
            screen().height - (py - static_cast<float>(vp.y)) / vp.scale};
}

void SdlBackend::pollInput(InputQueue& queue) {
    // The sound starts at the third frame: the first shows what it can, the second makes what
    // the first did not show.
    if (presents_ >= 2 && !sound_) sound();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, queue);
    takeInjected(queue);  // a QA script playing in the window
}

void SdlBackend::handle(const SDL_Event& e, InputQueue& queue) {
    using T = InputEvent::Type;
    auto pointer = [&](T type, float x, float y) { queue.push({type, toCanvas(x, y)}); };
    int ww = 1, wh = 1;
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            queue.push({T::Quit, {}});
            break;
        case SDL_TEXTINPUT:
            if (textInput_) queue.push({T::Text, {}, e.text.text});
            break;
        case SDL_KEYDOWN:
            if (textInput_ && e.key.keysym.sym == SDLK_BACKSPACE) queue.push({T::Erase, {}});
            if (!e.key.repeat &&
                (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                 e.key.keysym.scancode == SDL_SCANCODE_AC_BACK || e.key.keysym.sym == SDLK_AC_BACK))
                queue.push({T::Back, {}});
            if (const std::optional<KeyPress> k =
                    playKey(e.key.keysym, textInput_, e.key.repeat != 0)) {
                InputEvent key{T::Key, {}};
                key.key = *k;
                queue.push(key);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pointer(e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp,
                    static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer(T::PointerMove, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            if (e.type == SDL_FINGERDOWN && finger_ < 0) finger_ = e.tfinger.fingerId;
            if (e.tfinger.fingerId != finger_) break;  // only the first finger points
            SDL_GetWindowSize(window_, &ww, &wh);
            const T type = e.type == SDL_FINGERDOWN ? T::PointerDown
                           : e.type == SDL_FINGERUP ? T::PointerUp
                                                    : T::PointerMove;
            if (type == T::PointerUp) finger_ = -1;
            pointer(type, e.tfinger.x * static_cast<float>(ww),
                    e.tfinger.y * static_cast<float>(wh));
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    queue.push({T::Quit, {}});
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    queue.push({T::Background, {}});
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    queue.push({T::Foreground, {}});
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    queue.push({T::FocusLost, {}});
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    queue.push({T::FocusGained, {}});
                    break;
                default:
                    break;
            }
            dirty_ = true;  // resized, exposed, shown or restored: draw again
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            queue.push({T::Background, {}});
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            queue.push({T::Foreground, {}});
            dirty_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
            dirty_ = true;
            break;
        case SDL_RENDER_DEVICE_RESET:
            // Every texture is gone with the device.
            pictures_->clear();
            text_->clear();
            if (frame_) SDL_DestroyTexture(frame_);
            frame_ = nullptr;
            dirty_ = true;
            break;
        default:
            break;
    }
}

// --- drawing -------------------------------------------------------------------------------

bool SdlBackend::ensureFrameTexture(int w, int h) {
    if (frame_ && frameW_ == w && frameH_ == h) return true;
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    frameW_ = frame_ ? w : 0;
    frameH_ = frame_ ? h : 0;
    if (!frame_)
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "no canvas texture: %s", SDL_GetError());
    return frame_ != nullptr;
}

namespace {
// Pictures moving at most this many pixels between frames are a slow drift (see resting()).
constexpr int kSmallStep = 3;
}  // namespace

void SdlBackend::present(const Runtime& runtime) {
    if (const bool typing = runtime.focusedField() != nullptr; typing != textInput_) {
        textInput_ = typing;
        if (typing)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    frameChanged_ = false;
    if (presents_ < 2) ++presents_;
    if (sound_) sound_->advanceTo(runtime.time().time);
    collectDrawList(runtime, list_);
    nextPixel_ = std::numeric_limits<double>::infinity();
    if (!drawing_ || !visible()) {
        dirty_ = true;
        return;
    }
    const Viewport vp = viewport();
    uint64_t hash = frameHash(list_, shapes_);
    for (int v : {vp.x, vp.y, vp.w, vp.h})
        hash = (hash ^ static_cast<uint64_t>(v)) * 1099511628211ull;
    animating_ = animates(list_);
    if (!dirty_ && !animating_ && hash == lastHash_) {
        resting_ = true;
        return;
    }
    const bool direct = direct_;
    if (!direct && !ensureFrameTexture(vp.w, vp.h)) return;

    if (dirty_) painter_->forgetPlaced();
    // The start's first frame is waited for: its pictures are made side by side.
    painter_->place(list_, vp.scale, placed_, &shapes_, framesDrawn_ == 0);
    followDrifts(runtime.time().time);
    // What a full-screen cover (the splash) hides is made from the frame after the first on,
    // and kept ready in every frame it stays hidden, so the frame that uncovers it need not
    // wait; the first frame waits for nothing it does not show.
    if (framesDrawn_ > 0) painter_->warm(placed_);
    std::vector<ItemPrint> prints;
    prints.reserve(placed_.size());
    for (const PlacedItem& p : placed_)
        prints.push_back({p.print, p.bounds, p.item->effect && p.item->effect->shine, p.shape,
                          p.pixel, p.onPixels, p.item->kind == DrawItem::Kind::Label, p.changed});
    const SDL_Rect canvas{0, 0, vp.w, vp.h};
    // The frame before stays on the target: only what changed is drawn again, unless most of it
    // did (or the window or the background changed).
    const bool sameStage = lastVp_.w == vp.w && lastVp_.h == vp.h && lastVp_.x == vp.x &&
                           lastVp_.y == vp.y && lastScene_ == sceneFingerprint(list_) &&
                           lastDirect_ == direct;
    const bool unchanged =
        !dirty_ && sameStage && !animating_ && prints.size() == prints_.size() &&
        std::equal(prints.begin(), prints.end(), prints_.begin(),
                   [](const ItemPrint& a, const ItemPrint& b) { return a.print == b.print; });
    resting_ = unchanged || (!dirty_ && sameStage && onlySmallSteps(prints_, prints, kSmallStep));
    // Only drifts foresee their next frame: a new text (a running clock) may change again in the
    // very next one.
    if (!unchanged && !(resting_ && onlySmallSteps(prints_, prints, kSmallStep, false)))
        nextPixel_ = 0;
    // The first frame drawn of a new scene frees the pictures of the one left behind.
    const bool sceneLeft = runtime.activeScene() != drawnScene_;
    drawnScene_ = runtime.activeScene();
    if (sceneLeft) painter_->forgetBeneath();
    if (unchanged) {
        // Moved by less than a pixel: the screen already shows this frame.
        lastHash_ = hash;
        pictures_->nextFrame(sceneLeft);
        text_->nextFrame();
        return;
    }
    std::vector<SDL_Rect> areas;
    if (!dirty_ && sameStage) areas = changedAreas(prints_, prints, canvas);
    if (dirty_ || !sameStage || pixelsOf(areas) * 10 > static_cast<long long>(vp.w) * vp.h * 6)
        areas.assign(1, canvas);
    const bool full = areas.size() == 1 && areas[0].w == vp.w && areas[0].h == vp.h;
    if (!full && prints.size() == prints_.size()) noteBeneath(prints, areas);

    const SDL_Rect at{vp.x, vp.y, vp.w, vp.h};
    if (direct) {
        // The software renderer draws into the window's own pixels, which keep the last frame.
        if (full) {
            SDL_RenderSetViewport(renderer_, nullptr);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
        }
        SDL_RenderSetViewport(renderer_, &at);
        for (const SDL_Rect& a : areas) painter_->draw(list_, placed_, a, runtime.time().time);
        SDL_RenderSetViewport(renderer_, nullptr);
        if (!full) {
            // Only the areas drawn go to the display: presenting would send the whole window
            // for every pixel step of a drifting bubble.
            SDL_RenderFlush(renderer_);
            std::vector<SDL_Rect> shown(areas);
            for (SDL_Rect& a : shown) {
                a.x += vp.x;
                a.y += vp.y;
            }
            const int n = static_cast<int>(shown.size());
            // Opened with the first partial frame: the first frame need not wait for it.
            if (!x11Tried_) x11Areas_ = X11Areas::open(window_);
            x11Tried_ = true;
            if (!x11Areas_ || !x11Areas_->send(shown.data(), n))
                SDL_UpdateWindowSurfaceRects(window_, shown.data(), n);
        }
    } else {
        // Elsewhere the window's pixels are gone after each present: the canvas keeps them.
        SDL_SetRenderTarget(renderer_, frame_);
        for (const SDL_Rect& a : areas) painter_->draw(list_, placed_, a, runtime.time().time);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, frame_, nullptr, &at);
    }
    if (!direct || full) SDL_RenderPresent(renderer_);

    prints_ = std::move(prints);
    lastDirect_ = direct;
    lastVp_ = vp;
    lastScene_ = sceneFingerprint(list_);
    lastHash_ = hash;
    dirty_ = false;
    frameChanged_ = true;
    pixelsDrawn_ += static_cast<uint64_t>(pixelsOf(areas));
    // A start-up probe for bench/startup.sh: the moment the first picture is on screen.
    if (++framesDrawn_ == 1 && options_.logFirstFrame) SDL_Log("first frame drawn");
    pictures_->nextFrame(sceneLeft);
    text_->nextFrame();
}

void SdlBackend::noteBeneath(const std::vector<ItemPrint>& prints,
                             const std::vector<SDL_Rect>& areas) {
    // A screen's picture drawn again, unchanged itself, in an area redrawn for something else.
    for (size_t i = 0; i < placed_.size(); ++i) {
        const PlacedItem& p = placed_[i];
        if (p.item->kind != DrawItem::Kind::Image || p.tinted || !p.item->object ||
            prints[i].print != prints_[i].print)
            continue;
        for (const SDL_Rect& a : areas)
            if (SDL_HasIntersection(&p.bounds, &a)) {
                painter_->noteBeneath(p.item->object);
                break;
            }
    }
}

void SdlBackend::followDrifts(double now) {
    std::vector<PicturePlace> places;
    places.reserve(placed_.size());
    for (size_t i = 0; i < placed_.size(); ++i) {
        // Off screen, an item is followed by its centre, as if on whole pixels: it shows again
        // within a pixel of coming back.
        const PlacedItem& p = placed_[i];
        const bool seen = p.bounds.w > 0;
        places.push_back({p.item->object,
                          seen && p.onPixels   ? p.shape
                          : i < shapes_.size() ? shapes_[i]
                                               : p.shape,
                          seen && p.onPixels ? p.corner : p.quad.at(0.5f, 0.5f),
                          p.onPixels || !seen});
    }
    nextPixel_ = rt::untilNextPixel(places_, places, now - placedAt_);
    places_ = std::move(places);
    placedAt_ = now;
}

// --- the frame's pixels ------------------------------------------------------------------------

SDL_Surface* SdlBackend::captureFrame() const {
    return captureFrame(SDL_PIXELFORMAT_ARGB8888);
}

SDL_Surface* SdlBackend::captureFrame(uint32_t pixelFormat) const {
    if (framesDrawn_ == 0 || (!lastDirect_ && !frame_)) return nullptr;
    const int w = lastDirect_ ? lastVp_.w : frameW_, h = lastDirect_ ? lastVp_.h : frameH_;
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(pixelFormat), pixelFormat);
    if (!shot) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    int read = 0;
    if (lastDirect_) {
        // The window's pixels still hold the last frame drawn.
        const SDL_Rect at{lastVp_.x, lastVp_.y, w, h};
        read = SDL_RenderReadPixels(renderer_, &at, pixelFormat, shot->pixels, shot->pitch);
    } else {
        SDL_SetRenderTarget(renderer_, frame_);
        read = SDL_RenderReadPixels(renderer_, nullptr, pixelFormat, shot->pixels, shot->pitch);
        SDL_SetRenderTarget(renderer_, previous);
    }
    if (read != 0) {
        SDL_FreeSurface(shot);
        return nullptr;
    }
    return shot;
}

// --- sound ---------------------------------------------------------------------------------

// The sound device opens once the first frame is on screen (opening it takes a while); what is
// played before waits for it.
SoundPlayer& SdlBackend::sound() const {
    if (!sound_) {
        sound_ = std::make_unique<SoundPlayer>(options_.resourceRoot, options_.soundFollowsClock,
                                               options_.soundLibrary);
        if (early_.volume) sound_->setMasterVolume(*early_.volume);
        if (early_.musicVolume) sound_->setMusicVolume(*early_.musicVolume);
        if (early_.effectsVolume) sound_->setEffectsVolume(*early_.effectsVolume);
        if (early_.stopMusic) sound_->stopMusic();
        if (!early_.music.empty()) sound_->playMusic(early_.music, early_.loop);
        for (const auto& [clip, volume] : early_.clips) sound_->play(clip, volume);
        early_ = {};
    }
    return *sound_;
}

bool SdlBackend::soundChanging() const {
    return sound_ && sound_->musicMoving();
}

bool SdlBackend::soundWaits() const {
    return !sound_ && presents_ < 2;
}

void SdlBackend::playSound(const std::string& clip, float volume) {
    if (soundWaits())
        early_.clips.emplace_back(clip, volume);
    else
        sound().play(clip, volume);
}
void SdlBackend::playMusic(const std::string& clip, bool loop) {
    if (soundWaits()) {
        early_.music = clip;
        early_.loop = loop;
        early_.stopMusic = false;
    } else {
        sound().playMusic(clip, loop);
    }
}
void SdlBackend::stopMusic() {
    if (soundWaits()) {
        early_.music.clear();
        early_.stopMusic = true;
    } else {
        sound().stopMusic();
    }
}
void SdlBackend::setMasterVolume(float volume) {
    if (soundWaits())
        early_.volume = volume;
    else
        sound().setMasterVolume(volume);
}
void SdlBackend::setMusicVolume(float volume) {
    if (soundWaits())
        early_.musicVolume = volume;
    else
        sound().setMusicVolume(volume);
}
void SdlBackend::setEffectsVolume(float volume) {
    if (soundWaits())
        early_.effectsVolume = volume;
    else
        sound().setEffectsVolume(volume);
}
void SdlBackend::duckMusicUnder(const std::string& clip) {
    // A fanfare played before the device opened has long ended once it does.
    if (!soundWaits()) sound().duckMusicUnder(clip);
}

}  // namespace rt
