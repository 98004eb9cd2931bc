#pragma once
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/object.h"
#include "platform/tween/catmull_rom.h"
#include "platform/tween/tween_core.h"

namespace rt::detail {

inline float offset(float a, float b) {
    return a + b;
}
inline Vec3 offset(Vec3 a, Vec3 b) {
    return a + b;
}
inline Color offset(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// A straight interpolation of a value read by `Get` and written by `Set` (small function objects
// holding raw pointers; the core's target check keeps them valid).
template <class V, class Get, class Set>
struct LerpTween final : PropertyTween {
    LerpTween(V to, Get get, Set set) : to(to), get(std::move(get)), set(std::move(set)) {}
    void capture() override {
        from = get();
        end = relative ? offset(from, to) : to;
    }
    void apply(float t) override { set(lerp(from, end, t)); }

    V to, from{}, end{};
    Get get;
    Set set;
};

template <class V, class Get, class Set>
std::shared_ptr<PropertyTween> makeLerp(V to, Get get, Set set) {
    return std::make_shared<LerpTween<V, Get, Set>>(to, std::move(get), std::move(set));
}

// Local Euler angles, angle by angle, each the shorter way round (so 350 to 0 turns 10 degrees);
// relative turns exactly by the amount given, however far.
struct RotateTween final : PropertyTween {
    RotateTween(Object& target, Vec3 to) : target(&target), to(to) {}
    static float shorter(float delta) { return delta - 360.0f * std::round(delta / 360.0f); }
    void capture() override {
        from = target->localEulerAngles();
        end = relative ? from + to
                       : from + Vec3{shorter(to.x - from.x), shorter(to.y - from.y),
                                     shorter(to.z - from.z)};
    }
    void apply(float t) override { target->setLocalEulerAngles(lerp(from, end, t)); }

    Object* target;
    Vec3 to, from{}, end{};
};

// Swings the local scale out by `punch` and back: each oscillation is a push out and a swing
// back past the start (scaled by elasticity), every half swing weaker than the one before, down
// to nothing at the end.
struct PunchScaleTween final : PropertyTween {
    PunchScaleTween(Object& target, Vec3 punch, int vibrato, float elasticity)
        : target(&target),
          punch(punch),
          vibrato(vibrato < 1 ? 1 : vibrato),
          elasticity(clamp01(elasticity)) {}
    void capture() override { start = target->localScale(); }
    void apply(float t) override { target->setLocalScale(start + punch * swing(t)); }
    float swing(float t) const {
        t = clamp01(t);
        if (t >= 1) return 0;
        const int halves = 2 * vibrato;
        const float x = t * halves;
        const float k = std::floor(x);
        const float strength = (halves - k) / halves;
        const float side = static_cast<int>(k) % 2 == 0 ? 1 : -elasticity;
        return side * strength * std::sin(kPi * (x - k));
    }

    Object* target;
    Vec3 punch, start{};
    int vibrato;
    float elasticity;
};

// World position along a Catmull-Rom curve from where the object is through the waypoints, at an
// even speed; relative waypoints are offsets from the start.
struct PathTween final : PropertyTween {
    PathTween(Object& target, std::vector<Vec3> waypoints, int resolution)
        : target(&target), waypoints(std::move(waypoints)), resolution(resolution) {}
    void capture() override {
        const Vec3 start = target->position();
        std::vector<Vec3> points;
        points.reserve(waypoints.size() + 1);
        points.push_back(start);
        for (Vec3 w : waypoints) points.push_back(relative ? start + w : w);
        curve.build(std::move(points), resolution);
    }
    void apply(float t) override { target->setPosition(curve.at(t)); }

    Object* target;
    std::vector<Vec3> waypoints;
    int resolution;
    CatmullRomPath curve;
};

}  // namespace rt::detail
