#include "platform/sdl/page_pictures.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cmath>

namespace {
// (JavaScript: kept out of clang-format's hands.)
// clang-format off
// The decoded picture's proportions (width / height), or 0 when the page has none ready.
EM_JS(double, pagePictureShape, (const char* name), {
    var pictures = Module.korokujiPictures;
    var image = pictures && pictures[UTF8ToString(name)];
    if (!image || !image.complete || !image.naturalWidth || !image.naturalHeight) return 0;
    return image.naturalWidth / image.naturalHeight;
});
// Draws it w x h into `out` as RGBA bytes, not premultiplied.
EM_JS(int, drawPagePicture, (const char* name, int w, int h, unsigned char* out), {
    var image = Module.korokujiPictures[UTF8ToString(name)];
    var canvas = Module.korokujiPictureCanvas ||
        (Module.korokujiPictureCanvas = document.createElement('canvas'));
    canvas.width = w;
    canvas.height = h;
    var g = canvas.getContext('2d', {willReadFrequently: true});
    if (!g) return 0;
    g.clearRect(0, 0, w, h);
    g.drawImage(image, 0, 0, w, h);
    HEAPU8.set(g.getImageData(0, 0, w, h).data, out);
    Module.korokujiPagePicturesDrawn = (Module.korokujiPagePicturesDrawn || 0) + 1;
    return 1;
});
// clang-format on
}  // namespace

namespace rt {

SDL_Surface* pagePicture(const std::string& name, int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    const double shape = pagePictureShape(name.c_str());
    // Drawn into a rectangle of its own proportions only (to the pixel), as the rasteriser would.
    if (shape <= 0 || std::abs(shape * h - w) > 1.0) return nullptr;
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!rgba) return nullptr;
    if (rgba->pitch != w * 4 ||
        !drawPagePicture(name.c_str(), w, h, static_cast<unsigned char*>(rgba->pixels))) {
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rgba);
    return argb;
}

}  // namespace rt

#else

namespace rt {

SDL_Surface* pagePicture(const std::string&, int, int) {
    return nullptr;
}

}  // namespace rt

#endif
