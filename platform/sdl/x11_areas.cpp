#include "platform/sdl/x11_areas.h"

#include <SDL_syswm.h>

#include <algorithm>

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
#define KOROKUJI_X11_AREAS 1
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/socket.h>

#include "platform/base/shared_library.h"
#endif

namespace rt {

#ifdef KOROKUJI_X11_AREAS

namespace {

// The part of libX11 used here, loaded as SDL loads it (the window's display is SDL's own).
struct X11Api {
    decltype(&XCreateGC) CreateGC;
    decltype(&XFreeGC) FreeGC;
    decltype(&XCreateImage) CreateImage;
    decltype(&XPutImage) PutImage;
    decltype(&XFlush) Flush;
    decltype(&XGetWindowAttributes) GetWindowAttributes;
};

BoundLibrary<X11Api> bindX11(const std::string& file) {
    BoundLibrary<X11Api> l;
    l.library = std::make_unique<SharedLibrary>(file);
    SharedLibrary* lib = l.library.get();
    X11Api& a = l.api;
    const bool whole = lib->loaded() && lib->bind(a.CreateGC, "XCreateGC") &&
                       lib->bind(a.FreeGC, "XFreeGC") && lib->bind(a.CreateImage, "XCreateImage") &&
                       lib->bind(a.PutImage, "XPutImage") && lib->bind(a.Flush, "XFlush") &&
                       lib->bind(a.GetWindowAttributes, "XGetWindowAttributes");
    if (!whole) l.error = lib->error();
    return l;
}

}  // namespace

struct X11Areas::State {
    const X11Api* x = nullptr;
    SDL_Window* sdlWindow = nullptr;
    Display* display = nullptr;
    ::Window window = 0;
    GC gc = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    // The window surface's pixels described to Xlib; remade when SDL remakes the surface.
    XImage* image = nullptr;
    const void* pixels = nullptr;
    int w = 0, h = 0, pitch = 0;

    void forgetImage() {
        if (!image) return;
        image->data = nullptr;  // SDL's pixels, not Xlib's to free
        XDestroyImage(image);
        image = nullptr;
        pixels = nullptr;
    }

    bool describe(SDL_Surface* s) {
        if (image && s->pixels == pixels && s->w == w && s->h == h && s->pitch == pitch)
            return true;
        forgetImage();
        const SDL_PixelFormat* f = s->format;
        if (f->BytesPerPixel != 4 || f->Rmask != visual->red_mask ||
            f->Gmask != visual->green_mask || f->Bmask != visual->blue_mask)
            return false;
        image = x->CreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                               static_cast<char*>(s->pixels), static_cast<unsigned>(s->w),
                               static_cast<unsigned>(s->h), 32, s->pitch);
        if (!image) return false;
        // The pixels are in this machine's order; Xlib reorders them for a display of the other.
        image->byte_order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;
        if (image->bits_per_pixel != 32 || image->bytes_per_line != s->pitch) {
            forgetImage();
            return false;
        }
        pixels = s->pixels;
        w = s->w;
        h = s->h;
        pitch = s->pitch;
        return true;
    }
};

std::unique_ptr<X11Areas> X11Areas::open(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    const X11Api* x = bindOnce<X11Api>("libX11.so.6", nullptr, bindX11);
    if (!x) return nullptr;
    auto s = std::make_unique<State>();
    s->x = x;
    s->sdlWindow = window;
    s->display = info.info.x11.display;
    s->window = info.info.x11.window;
    XWindowAttributes attributes;
    if (!x->GetWindowAttributes(s->display, s->window, &attributes) || !attributes.visual)
        return nullptr;
    s->visual = attributes.visual;
    s->depth = attributes.depth;
    s->gc = x->CreateGC(s->display, s->window, 0, nullptr);
    if (!s->gc) return nullptr;
    // Xlib waits for room before each write, and the system reports room only while less than
    // a quarter of the connection's send buffer is taken: at the default size (208 KB) a frame's
    // few bubbles fill that while the server is still waking, and the main loop sleeps a second
    // time. Room for several frames instead (the system caps what it grants).
    const int queue = kMostPixels * 4 * 4;
    setsockopt(ConnectionNumber(s->display), SOL_SOCKET, SO_SNDBUF, &queue, sizeof queue);
    return std::unique_ptr<X11Areas>(new X11Areas(std::move(s)));
}

X11Areas::~X11Areas() {
    state_->forgetImage();
    state_->x->FreeGC(state_->display, state_->gc);
}

bool X11Areas::send(const SDL_Rect* areas, int count) {
    long long pixels = 0;
    for (int i = 0; i < count; ++i)
        pixels += static_cast<long long>(areas[i].w) * std::max(areas[i].h, 0);
    if (pixels > kMostPixels) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(state_->sdlWindow);
    if (!surface || !state_->describe(surface)) return false;
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    for (int i = 0; i < count; ++i) {
        SDL_Rect a;
        if (!SDL_IntersectRect(&areas[i], &whole, &a)) continue;
        state_->x->PutImage(state_->display, state_->window, state_->gc, state_->image, a.x, a.y,
                            a.x, a.y, static_cast<unsigned>(a.w), static_cast<unsigned>(a.h));
    }
    // Out to the server now; its reply is not waited for (the pixels were copied).
    state_->x->Flush(state_->display);
    return true;
}

#else

struct X11Areas::State {};

std::unique_ptr<X11Areas> X11Areas::open(SDL_Window*) {
    return nullptr;
}

X11Areas::~X11Areas() = default;

bool X11Areas::send(const SDL_Rect*, int) {
    return false;
}

#endif

X11Areas::X11Areas(std::unique_ptr<State> state) : state_(std::move(state)) {}

}  // namespace rt
