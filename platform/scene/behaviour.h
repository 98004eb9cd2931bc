#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace rt {

// Game logic attached to an object. The runtime calls the hooks below at fixed moments of its
// frame (see Runtime::tick for the order). All hooks run on the main loop.
class Behaviour : public Component {
  public:
    // Once per behaviour, when its object is first active in the scene: immediately on
    // instantiation, or for a newly loaded scene after the whole scene has been built (so other
    // objects of the scene exist, but their own awake may not have run yet).
    virtual void awake() {}
    // Each time the behaviour becomes enabled and active, right after awake the first time.
    virtual void onEnable() {}
    // Each time it stops being enabled and active, and before onDestroy.
    virtual void onDisable() {}
    // Once, at the start of the first frame that begins after awake; every awake of a loaded scene
    // has run by then, so other behaviours may be read. Always before the first update.
    virtual void start() {}
    // Every frame, after fixed steps and pointer events, before delayed calls and tweens.
    // (The runtime stops calling a behaviour that does not override it; an override must not
    // call this base version.)
    virtual void update() { noUpdate_ = true; }
    // Every fixed time step (Time::fixedDelta), zero or more times per frame, before update.
    // (As for update: not called again where not overridden.)
    virtual void fixedUpdate() { noFixedUpdate_ = true; }
    // Pointer pressed over this object's hit area (the first hit area the camera ray meets).
    virtual void onPointerDown() {}
    // Every later frame while that press is held, wherever the pointer is.
    virtual void onPointerDrag() {}
    // The press that began on this object ended, wherever the pointer is.
    virtual void onPointerUp() {}
    // The app went to the background (true: its window was minimised, hidden or closed) or came
    // back (false). Called on every awoken, active and enabled behaviour, at the start of a
    // frame after input; closing calls it with true before the runtime stops.
    virtual void onApplicationPause(bool /*paused*/) {}
    // The app's window lost (false) or regained (true) the input focus; a minimised window
    // usually loses it too, but focus alone does not send the app to the background.
    virtual void onApplicationFocus(bool /*focused*/) {}
    // The object or the behaviour is being destroyed; other objects may already be gone during a
    // scene unload, so only release what the behaviour itself owns.
    virtual void onDestroy() {}

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Calls fn after `delay` seconds of frame time (a delay of 0 runs on the next frame).
    // Cancelled when the object is destroyed. A name allows cancelInvoke / isInvoking.
    void invoke(double delay, std::function<void()> fn, std::string name = {});
    void cancelInvoke(std::string_view name = {});
    bool isInvoking(std::string_view name) const;
    // Starts a timed routine owned by this behaviour's object: it runs at once up to its first
    // wait and is destroyed, without resuming, when the object is deactivated or destroyed (an
    // inactive object starts none). The handle stops it.
    RoutineHandle startRoutine(Routine routine);

  private:
    friend class Runtime;
    friend class Object;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not
    bool registered_ = false;
    bool noUpdate_ = false;
    bool noFixedUpdate_ = false;
};

}  // namespace rt
