#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/math.h"

namespace rt {

class Object;
class Sprite;
class Image;
class Label;
class CanvasGroup;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};
// The easing of every tween that names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// The eased value of t in 0..1 (back and elastic overshoot outside 0..1 in between).
float ease(Ease e, float t);

enum class LoopType { Restart, Yoyo };

namespace detail {
struct TweenCore;
}

// A handle to a tween or sequence for configuring and controlling it. Every call is safe after
// the tween has ended or been killed (it then does nothing). Configure a tween in the same frame
// it is created; it starts on the next tween update.
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    TweenHandle& setEase(Ease e);
    TweenHandle& setDelay(float seconds);
    // loops: number of plays (1 = once), -1 = endless. Yoyo plays every other loop backwards.
    TweenHandle& setLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    TweenHandle& setRelative(bool relative = true);
    TweenHandle& onComplete(std::function<void()> fn);
    // Stops the tween where it is; with complete, first jumps to the end (and calls onComplete).
    void kill(bool complete = false);
    bool active() const;
    // Length of one loop, delay excluded.
    float duration() const;

    // Sequences only: tweens passed in are played by the sequence, not on their own.
    TweenHandle& append(TweenHandle tween);  // after everything so far
    TweenHandle& join(TweenHandle tween);    // with the last appended tween
    TweenHandle& insert(float at, TweenHandle tween);
    TweenHandle& appendInterval(float seconds);
    TweenHandle& appendCallback(std::function<void()> fn);
    TweenHandle& insertCallback(float at, std::function<void()> fn);

    const std::weak_ptr<detail::TweenCore>& core() const { return core_; }

  private:
    std::weak_ptr<detail::TweenCore> core_;
};

// Every running tween. A tween on an object (or one of its components) dies with that object;
// leftover time carries across loops and into the next tween of a sequence.
class TweenManager {
  public:
    TweenManager();
    ~TweenManager();
    void update(double dt);
    size_t activeCount() const;
    void killAll();
    // Kills, without callbacks, every tween and sequence bound to no object (a scene is being
    // unloaded and they belong to it).
    void killUnbound();
    // Kills every tween whose target is this object or one of its components.
    void kill(const Object& target, bool complete = false);

    // World position.
    TweenHandle move(Object& target, Vec3 to, float duration);
    TweenHandle localMove(Object& target, Vec3 to, float duration);
    TweenHandle localMoveX(Object& target, float to, float duration);
    TweenHandle localMoveY(Object& target, float to, float duration);
    TweenHandle localMoveZ(Object& target, float to, float duration);
    TweenHandle scale(Object& target, Vec3 to, float duration);
    TweenHandle scale(Object& target, float uniform, float duration);
    // Local Euler angles in degrees, interpolated angle by angle.
    TweenHandle rotate(Object& target, Vec3 to, float duration);
    TweenHandle color(Sprite& target, Color to, float duration);
    TweenHandle color(Image& target, Color to, float duration);
    TweenHandle color(Label& target, Color to, float duration);
    TweenHandle fade(Sprite& target, float alpha, float duration);
    TweenHandle fade(Image& target, float alpha, float duration);
    TweenHandle fade(Label& target, float alpha, float duration);
    TweenHandle fade(CanvasGroup& target, float alpha, float duration);
    // Shakes the local scale by `punch` and back to where it was: `vibrato` oscillations, each
    // weaker; elasticity 0..1 is how far it swings back past the start.
    TweenHandle punchScale(Object& target, Vec3 punch, float duration, int vibrato = 10,
                           float elasticity = 1);
    // Moves through the waypoints (world positions) along a Catmull-Rom curve from the present
    // position; `resolution` samples per segment set the constant-speed parametrisation.
    TweenHandle path(Object& target, std::vector<Vec3> waypoints, float duration,
                     int resolution = 10);
    // A free value from `from` to `to`, handed to `set` every update. With an owner, it dies with
    // the owner; without one, with the scene it was made in.
    TweenHandle value(float from, float to, float duration, std::function<void(float)> set,
                      Object* owner = nullptr);
    // A sequence; it dies with its owner, or without one with the scene it was made in.
    TweenHandle sequence(Object* owner = nullptr);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt
