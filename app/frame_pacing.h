// How long the window's main loop sleeps after a frame: about 1/60 s while something moves,
// at most 30 frames a second while only slow drifts step by a pixel now and then, until the
// next scheduled moment on a still screen, and forever when nothing is scheduled.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

struct FrameFacts {
    bool drawn;        // the frame put a new picture on screen
    bool animating;    // something on screen changes by itself every frame (a shine)
    bool resting;      // nothing changed, or pictures only stepped a pixel or two
    double nextDue;    // seconds until the runtime's next scheduled moment (0: now, inf: never)
    uint64_t spentMs;  // the frame's own time
};

// Milliseconds to wait for input before the next frame; -1 waits for input alone.
inline int frameWaitMs(const FrameFacts& f) {
    constexpr uint64_t kFrameMs = 16;         // about 60 frames a second while something moves
    constexpr uint64_t kRestingFrameMs = 33;  // drifts' pixel steps gathered, 30 a second
    const uint64_t frameMs = f.resting && !f.animating ? kRestingFrameMs : kFrameMs;
    const int untilFrame = static_cast<int>(f.spentMs < frameMs ? frameMs - f.spentMs : 0);
    if (f.drawn || f.animating || f.nextDue * 1000 <= static_cast<double>(frameMs))
        return untilFrame;
    // A still screen: until the next scheduled moment.
    if (std::isinf(f.nextDue)) return -1;
    const double ms = std::ceil(f.nextDue * 1000) - static_cast<double>(f.spentMs);
    return static_cast<int>(std::min(std::max(ms, 0.0), 1e9));
}
