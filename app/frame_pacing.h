// How long the window's main loop sleeps after a frame: about 1/60 s while something moves,
// while only slow drifts step by a pixel now and then until the next pixel step (at most 30
// frames a second), until the next scheduled moment on a still screen, and forever when nothing
// is scheduled.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

struct FrameFacts {
    bool drawn;        // the frame put a new picture on screen
    bool animating;    // something on screen changes by itself every frame (a shine)
    bool resting;      // nothing changed, or pictures only stepped a pixel or two
    double nextDue;    // seconds until the runtime's next scheduled moment (0: now, inf: never)
    uint64_t spentMs;  // the frame's own time
    // Seconds until a drifting picture reaches its next pixel (0: something moves off whole
    // pixels; inf: nothing moves), and until the runtime's next moment with its playing tweens
    // left out (they show as drifts).
    double nextPixel = std::numeric_limits<double>::infinity();
    double nextDueBesideTweens = nextDue;
};

// Drifts' pixel steps gathered, 30 frames a second at most (1/30 s rounded up to a whole ms).
inline constexpr uint64_t kRestingFrameMs = 34;

// Milliseconds to wait for input before the next frame; -1 waits for input alone.
inline int frameWaitMs(const FrameFacts& f) {
    constexpr uint64_t kFrameMs = 16;  // about 60 frames a second while something moves
    // A screen at rest where something moves (a tween that has not yet moved anything by a
    // pixel, a drift that turns) is looked at 15 times a second at least.
    constexpr double kLongestRestMs = 66;
    const uint64_t frameMs = f.resting && !f.animating ? kRestingFrameMs : kFrameMs;
    const int untilFrame = static_cast<int>(f.spentMs < frameMs ? frameMs - f.spentMs : 0);
    auto after = [&](double seconds) {
        const double ms = std::ceil(seconds * 1000) - static_cast<double>(f.spentMs);
        return static_cast<int>(std::min(std::max(ms, 0.0), 1e9));
    };
    if (f.resting && !f.animating) {
        // At rest: the next frame when a drift reaches its next pixel or the runtime's next
        // moment comes, no sooner than a resting frame, no later than the longest rest while
        // tweens play or something moves.
        double due = std::min(f.nextPixel, f.nextDueBesideTweens);
        const bool moving = f.nextDue < f.nextDueBesideTweens || !std::isinf(f.nextPixel);
        if (moving) due = std::min(due, kLongestRestMs / 1000);
        if (std::isinf(due)) return -1;
        return std::max(after(due), untilFrame);
    }
    if (f.drawn || f.animating || f.nextDue * 1000 <= static_cast<double>(frameMs))
        return untilFrame;
    // A still screen: until the next scheduled moment.
    if (std::isinf(f.nextDue)) return -1;
    return after(f.nextDue);
}
