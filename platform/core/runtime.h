#pragma once
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/random.h"
#include "platform/core/backend.h"
#include "platform/core/device.h"
#include "platform/core/input.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_graph.h"
#include "platform/scene/scheduler.h"

namespace rt {

class Behaviour;
class Camera;
class Component;
class InputField;
class PointerHandler;
struct PointerGesture;
class Settings;
class TweenManager;
class Resources;

struct Time {
    double time = 0;           // seconds since the runtime started, at the start of this frame
    double delta = 0;          // length of this frame
    double fixedDelta = 0.02;  // length of a fixed step
    double fixedTime = 0;      // time of the fixed step running now (or the last one)
    uint64_t frame = 0;        // frames run so far, this one included
};

// Sound output with a log of what played (tests and dumps read it).
class Audio {
  public:
    explicit Audio(Runtime& rt) : rt_(rt) {}
    void playOneShot(const std::string& clip, float volume = 1);
    void playMusic(const std::string& clip, bool loop = true);
    void stopMusic();
    void setMasterVolume(float v);
    float masterVolume() const { return master_; }
    // Music and effects each have a volume (0..1) under the master volume.
    void setMusicVolume(float v);
    void setEffectsVolume(float v);
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    // The clips over which the music is lowered while they play (fanfares).
    void duckMusicUnder(std::string clip) { ducking_.push_back(std::move(clip)); }
    const std::string& music() const { return music_; }
    // Clips played since the last call.
    std::vector<std::string> takeLog() { return std::exchange(log_, {}); }
    const std::vector<std::string>& log() const { return log_; }

  private:
    Runtime& rt_;
    std::vector<std::string> log_;
    std::string music_;
    float master_ = 1, musicVolume_ = 1, effectsVolume_ = 1;
    std::vector<std::string> ducking_;
};

// Builds a scene: creates its objects and templates (this code plays the role of scene data).
using SceneBuilder = std::function<void(Runtime&)>;

// The runtime: scene graph, behaviours, the frame loop, time, scheduling, tweens, input, audio,
// settings and resources. One instance runs the game; tests make their own.
class Runtime final : public SceneGraph {
  public:
    Runtime(Backend& backend, Settings& settings, uint64_t seed = 1);
    ~Runtime() override;
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // --- objects -------------------------------------------------------------------------
    // A new, empty object in the current scene (or under `parent`; a child of a template is part
    // of that template).
    Object& create(std::string name, Object* parent = nullptr);
    // A template: never updated or drawn, changed in place and copied with instantiate. Belongs
    // to the current scene and goes with it.
    Object& createTemplate(std::string name);
    // A copy of `original` and its subtree, named original's name + "(Clone)" (children keep their
    // names). The copy's behaviours are awoken at once when it is active.
    Object& instantiate(const Object& original, Object* parent = nullptr);
    Object& instantiate(const Object& original, Vec3 position, Quat rotation,
                        Object* parent = nullptr);
    // Destroys the object and its subtree at the end of the frame (or after `delay` seconds).
    void destroy(Object& object, double delay = 0);
    // Destroys it now; pointers to it and its subtree are invalid afterwards.
    void destroyImmediate(Object& object);
    // The object and its subtree survive scene loads; an object with a parent moves to the root
    // first (keeping its world transform), its old parent is not kept.
    void dontDestroyOnLoad(Object& object);
    Object* objectById(uint64_t id) const;

    // Lookups over objects active in the scene, in hierarchy order (depth-first, child order).
    Object* find(std::string_view name) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    // Objects by a path of names from the root ("Canvas/WinUI/Button"); a lone name is find().
    // Inactive objects are included.
    Object* findPath(std::string_view path) const;
    template <class T>
    std::vector<T*> findAll() const {
        std::vector<T*> out;
        forEachActive([&](Object& o) {
            for (T* t : o.getAll<T>()) out.push_back(t);
        });
        return out;
    }
    std::vector<Object*> roots() const;
    // Depth-first over every object in the scene (templates excluded); `activeOnly` skips
    // inactive subtrees. `fn` may not add or remove objects.
    template <class F>
    void forEach(F&& fn, bool activeOnly = false) const {
        for (size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i], fn, activeOnly);
    }
    template <class F>
    void forEachActive(F&& fn) const {
        forEach(fn, true);
    }

    // --- scenes --------------------------------------------------------------------------
    void registerScene(std::string name, SceneBuilder builder);
    // Runs `extra` after the builder of the registered scene `name`, each time it is built (what
    // another part of the game adds to a scene: music, decorations). False for no such scene.
    bool addToScene(std::string_view name, SceneBuilder extra);
    // Requests a scene; the load happens at the start of the next frame.
    void loadScene(std::string_view name);
    void loadScene(int index);
    // Whether a requested scene waits to load at the start of the next frame.
    bool sceneLoadPending() const { return pendingScene_ >= 0; }
    const std::string& activeScene() const { return sceneName_; }
    int activeSceneIndex() const { return sceneIndex_; }
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    bool hasScene(std::string_view name) const;
    // The registered scenes' names, in registration order (their indices).
    std::vector<std::string> sceneNames() const;

    // --- the frame -----------------------------------------------------------------------
    // Runs one frame of `dt` seconds:
    //  1. a requested scene load (old scene destroyed, new one built and awoken);
    //  2. input taken from the backend, and the app's background and focus changes handed to
    //     every behaviour (onApplicationPause, onApplicationFocus);
    //  3. start of every behaviour awoken before this frame;
    //  4. fixed steps due (fixedUpdate, catching up when frames are long);
    //  5. pointer events (UI first, then hit areas under the main camera), typing, and the keys
    //     that move the key focus between buttons or press the focused one;
    //  6. update;
    //  7. delayed calls and routines due; tweens;
    //  8. drawing by the backend;
    //  9. routines waiting for the end of the frame; destruction of objects destroyed this frame;
    // 10. when the app is quitting, onApplicationPause(true) unless it is in the background.
    // A scene load drops the old scene's delayed calls, routines and tweens that have no owner.
    void tick(double dt);
    // When the next frame has work of its own, in frame time (see Time::time): the next delayed
    // call, routine or delayed destruction; now while tweens play, a scene waits to load,
    // behaviours wait to start or input waits for its frame; or a moment asked for with wakeAt.
    // +infinity when nothing is scheduled: a still screen then needs no frame until input arrives.
    // Without `tweens`, playing tweens are left out (a window that sees on screen what they
    // move, and paces itself by that).
    double nextScheduledTime(bool tweens = true) const;
    // Asks for a frame no later than `time` (frame time); asked again each frame by whoever
    // still needs it (a service polling work done outside the main loop).
    void wakeAt(double time) { wakeAt_ = std::min(wakeAt_, time); }
    bool quitRequested() const { return quit_; }
    // The app is in the background (window minimised, hidden or closing).
    bool inBackground() const { return inBackground_; }
    bool hasFocus() const { return !focusLost_; }
    void quit() { quit_ = true; }

    // --- services ------------------------------------------------------------------------
    // The outside service of type T (web requests, notifications, rating, adverts, the phone's
    // utilities: an interface of platform/services/) serving this runtime: the first active
    // component in the scene that implements it, or nullptr when none is installed. The game
    // installs each in one place.
    template <class T>
    T* service() const {
        for (Object* root : roots_)
            if (T* found = firstActive<T>(*root)) return found;
        return nullptr;
    }
    const Time& time() const { return time_; }
    void setFixedDelta(double step) { time_.fixedDelta = step; }
    Scheduler& scheduler() { return scheduler_; }
    TweenManager& tweens() { return *tweens_; }
    Random& random() { return random_; }
    Settings& settings() { return settings_; }
    Audio& audio() { return audio_; }
    Backend& backend() { return backend_; }
    const Backend& backend() const { return backend_; }
    Resources& resources() { return *resources_; }
    ScreenInfo screen() const override { return backend_.screen(); }
    // Device facts: the language the texts follow and the app's persistent data folder.
    Language language() const { return language_; }
    void setLanguage(Language l) { language_ = l; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // Real time (UTC and the local offset); tests inject a FixedClock. The clock must outlive
    // the runtime.
    const Clock& clock() const { return *clock_; }
    void setClock(const Clock& clock) { clock_ = &clock; }
    void setDataDir(std::filesystem::path dir) { dataDir_ = std::move(dir); }
    const PointerState& pointer() const { return pointer_; }
    bool backPressed() const { return back_; }
    // Takes this frame's back key so that behaviours updated later do not see it (an overlay
    // that holds all input, say).
    void consumeBack() { back_ = false; }
    // The active camera tagged "MainCamera", else the first active camera.
    Camera* mainCamera() const;
    // Whether the pointer is over a UI element that takes pointer input.
    bool pointerOverUi() const;
    // The text field that typing goes to, if any.
    InputField* focusedField() const;
    // The keys pressed this frame that no button took, in order. Tab moves the key focus to the
    // next button the pointer could press (shift: the previous one), and past the last one to
    // none; Space and Enter press the focused button; an arrow key takes the focus away.
    const std::vector<KeyPress>& keys() const { return keys_; }
    // The button with the key focus (drawn framed), or nullptr.
    Object* keyFocus() const;
    // The UI object a press at a screen point (logical units, origin bottom left) goes to: the
    // last in drawing order there that takes the pointer; nullptr when none does.
    Object* uiHit(Vec2 screen) const;

  private:
    friend class Object;
    friend class Behaviour;
    void registerBehaviour(Behaviour& b) override;
    void unregisterBehaviour(Behaviour& b, bool callHooks) override;
    void wake(Behaviour& b);
    // The UI gesture: a press handed to the widget that takes it, its moves and its release.
    PointerHandler* gestureHolder() const;
    PointerGesture gestureAt(Vec2 screenPoint) const;
    void pressUi(Object& hit);
    void moveUi();
    void focus(InputField* field);
    void applyTyping();
    void applyKeys();
    // Whether a press at the centre of the button's rectangle would reach it now.
    bool pressable(const Object& button) const;
    void releaseUi();
    void cancelUi();
    void activate(Object& o) override;
    void deactivate(Object& o) override;
    void destroyTree(Object& o);
    void applySceneLoad();
    void applyAppEvent(InputEvent::Type e);
    void dispatchPointer();
    void flushDestroyed();
    void copyTree(const Object& from, Object& to);
    static void forEachIn(Object& o, const std::function<void(Object&)>& fn);
    template <class F>
    static void walk(Object& o, F& fn, bool activeOnly) {
        if (activeOnly && !o.active_) return;
        fn(o);
        for (size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i], fn, activeOnly);
    }
    Object& newObject(std::string name, Object* parent, bool asTemplate);
    template <class T>
    static T* firstActive(Object& o) {
        if (!o.active_) return nullptr;
        if (T* t = o.get<T>()) return t;
        for (Object* child : o.children_)
            if (T* t = firstActive<T>(*child)) return t;
        return nullptr;
    }

    Backend& backend_;
    Settings& settings_;
    Random random_;
    Time time_;
    Scheduler scheduler_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Resources> resources_;
    Audio audio_;
    InputQueue input_;
    PointerState pointer_;
    bool back_ = false;
    std::vector<KeyPress> keys_;
    std::weak_ptr<Object> keyFocus_;
    std::weak_ptr<Object> focusedObject_;  // holds the text field given the focus last
    Language language_ = Language::English;
    std::filesystem::path dataDir_ = ".";
    SystemClock systemClock_;
    const Clock* clock_ = &systemClock_;
    bool quit_ = false;
    double wakeAt_ = 0;  // the earliest moment asked for with wakeAt during this frame
    bool inBackground_ = false;
    bool focusLost_ = false;
    Insets laidOutArea_;  // the screen the canvases were last fitted to: size and safe area
    Vec2 laidOutSize_{};
    void followScreen();

    std::unordered_map<uint64_t, std::shared_ptr<Object>> objects_;  // every live object
    std::vector<Object*> templates_;                                 // template roots
    std::vector<Behaviour*> behaviours_;  // registration order; null where removed
    std::vector<Behaviour*> toStart_;
    std::vector<std::pair<std::weak_ptr<Object>, double>> delayedDestroy_;
    bool loadingScene_ = false;
    std::vector<Behaviour*> loadAwake_;
    double fixedAccumulator_ = 0;

    struct SceneEntry {
        std::string name;
        SceneBuilder build;
        std::vector<SceneBuilder> extras;
    };
    std::vector<SceneEntry> scenes_;
    std::string sceneName_;
    int sceneIndex_ = -1;
    int pendingScene_ = -1;

    mutable std::weak_ptr<Object> mainCameraCache_;  // the tagged camera found last
    std::weak_ptr<Object> pressedObject_;            // hit area that took the current press
    std::weak_ptr<Object> gestureObject_;            // UI object holding the current gesture
    Component* gestureComponent_ = nullptr;          // its handler (checked against the object)
    Vec2 gestureStart_{};                            // UI units
    Vec2 gestureLast_{};
    int building_ = 0;  // > 0 while a tree is copied: its behaviours wake when it is complete
};

}  // namespace rt
