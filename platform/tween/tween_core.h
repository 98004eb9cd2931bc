#pragma once
#include <functional>
#include <memory>

#include "platform/tween/tween.h"

namespace rt {
class Component;
}

namespace rt::detail {

// Times this close count as equal. Durations are floats and frame times doubles; a tween meant
// to end on a frame must not slip to the next one through rounding.
inline constexpr double kTimeEpsilon = 1e-6;

// What the manager and sequences play: a single tween or a sequence. Positions are seconds of
// play, the delay included.
struct TweenCore {
    virtual ~TweenCore() = default;

    Ease ease = kDefaultEase;
    double delay = 0;
    double duration = 0;  // one loop
    int loops = 1;        // -1: endless
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    std::function<void()> onComplete;

    // The object the tween lives and dies with; unbound tweens (a free value or a sequence without
    // an owner) live until they end, are killed, or their scene is unloaded.
    std::weak_ptr<Object> owner;
    const Object* ownerIdentity = nullptr;  // read only while `owner` has not expired
    bool bound = false;
    // Cleared by the target (the owner, or the component tweened) when it goes: read every
    // frame, so it lives here rather than in the target's shared block.
    bool targetLive = true;
    // What the tween writes each frame (the object or component), fetched from memory a few
    // tweens ahead so that many tweens do not wait on it one by one.
    const void* target = nullptr;

    double position = 0;
    bool nested = false;  // played by a sequence, not by the manager
    bool killed = false;
    bool done = false;  // played to the end on its own

    bool alive() const { return !killed && !done; }
    bool targetAlive() const { return targetLive; }
    // Binds `self` (this core) to the object it lives and dies with.
    void bindTo(const std::shared_ptr<TweenCore>& self, Object* object);
    // A flag to hand to a target's watchLife: it shares this core's life.
    std::weak_ptr<bool> lifeFlag(const std::shared_ptr<TweenCore>& self) {
        return std::shared_ptr<bool>(self, &targetLive);
    }
    bool boundTo(const Object& object) const {
        return bound && targetLive && ownerIdentity == &object && !owner.expired();
    }

    // Length of one loop.
    virtual double loopLength() const { return duration; }
    bool yoyoBackward(long long loop) const { return loopType == LoopType::Yoyo && loop % 2 == 1; }

    void advance(double dt) {
        position += dt;
        render(position);
    }
    // Shows the state at `pos` and, on reaching the end, completes.
    virtual void render(double pos) = 0;
    // Jumps to the end (of the present loop when endless) and completes.
    virtual void complete() = 0;
    // Stops it for good (and whatever it plays); no callback.
    virtual void die() { killed = true; }
    void kill(bool withComplete);

  protected:
    // Marks the end and calls onComplete, once.
    void finish();
};

// A tween of one value: captures the start when it starts, then applies eased progress.
struct PropertyTween : TweenCore {
    // A component target must still be on its object: it clears targetLive when removed.
    const Component* component = nullptr;

    void render(double pos) override;
    void complete() override;

  protected:
    // Reads the start value (and works out the end from it).
    virtual void capture() = 0;
    // Applies eased progress: 0 is the start value, 1 the end value.
    virtual void apply(float eased) = 0;

  private:
    void applyRaw(float t);
    bool captured_ = false;
};

}  // namespace rt::detail
