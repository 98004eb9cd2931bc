/*
 * Reads one window pixel back from the X server through Xlib, keeping the low 24 bits so that the
 * failure value ~0 can never equal a colour.
 */
#include "tests/sdl/x11_readback.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

unsigned long shownByTheServer(SDL_Window* window, int x, int y) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs the version filled in beforehand.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return ~0ul;
    XImage* image =
        XGetImage(info.info.x11.display, info.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return ~0ul;
    const unsigned long p = XGetPixel(image, 0, 0) & 0xffffff;
    XDestroyImage(image);
    return p;
}
