#pragma once
#include <SDL_image.h>

#include <string>

namespace rt {

// The part of SDL_image the window uses: SVG rasterising and PNG/JPEG decoding for pictures,
// PNG writing for screenshots. On a desktop the library is loaded the first time a picture must
// be made from its source, not with the program: a warm start draws its first frame from the
// raster cache, and SDL_image brings TIFF, WebP, JPEG and their own libraries with it, which that
// frame need not wait for. A web page links it.
struct ImageApi {
    decltype(&IMG_LoadSizedSVG_RW) LoadSizedSVG_RW;
    decltype(&IMG_Load_RW) Load_RW;
    decltype(&IMG_LoadTyped_RW) LoadTyped_RW;
    decltype(&IMG_SavePNG) SavePNG;
};

// The library file a desktop build loads.
inline constexpr const char* kImageLibrary = "libSDL2_image-2.0.so.0";

// SDL_image from `file`, loaded once per file for the life of the process (main thread).
// nullptr when it cannot be loaded; `error` then says why in one line.
const ImageApi* loadImageLibrary(const std::string& file, std::string* error);

// SDL_image from the window's library file (kImageLibrary unless changed below). Without it, a
// warning names the library once and the call fails with that reason as SDL's error: pictures
// not in the raster cache are then not drawn, and screenshots are not saved, while the game
// plays on.
const ImageApi* imageLibrary();
// Changes the file imageLibrary() loads from (empty: kImageLibrary again); for tests.
void setImageLibraryFile(const std::string& file);

}  // namespace rt
