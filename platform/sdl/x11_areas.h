#pragma once
#include <SDL.h>

#include <memory>

namespace rt {

// Sends the redrawn areas of a window the software renderer draws into straight to its X11
// display, copied into the request, and goes on. SDL's own update waits for the X server's reply
// to every update (its shared-memory pixels must not change under the server), which wakes the
// main loop a second time per frame while only a bubble's pixel step was sent. Large updates
// still go through SDL, where sharing the pixels beats copying them.
class X11Areas {
  public:
    // Null where the window is not on X11, libX11 cannot be loaded or the window's pixels are not
    // laid out as the display's.
    static std::unique_ptr<X11Areas> open(SDL_Window* window);
    ~X11Areas();
    X11Areas(const X11Areas&) = delete;
    X11Areas& operator=(const X11Areas&) = delete;

    // Sends `areas` (window pixels) of the window's surface. False, having sent nothing, when
    // they are too large for a copy or the surface cannot be described to the display: the
    // caller then updates through SDL.
    bool send(const SDL_Rect* areas, int count);

    // At most this many pixels a frame are copied into requests.
    static constexpr long long kMostPixels = 128 * 1024;

  private:
    struct State;
    explicit X11Areas(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace rt
