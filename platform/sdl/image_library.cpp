#include "platform/sdl/image_library.h"

#include <SDL.h>

#include <memory>
#include <set>

#include "platform/base/shared_library.h"

namespace rt {

namespace {

// Kept open once loaded: its decoders' state lives in it.
using Loaded = BoundLibrary<ImageApi>;

#ifdef __EMSCRIPTEN__
// The page is one program: SDL_image is linked in.
Loaded load(const std::string&) {
    Loaded l;
    l.api = {&IMG_LoadSizedSVG_RW, &IMG_Load_RW, &IMG_LoadTyped_RW, &IMG_SavePNG};
    return l;
}
#else
Loaded load(const std::string& file) {
    Loaded l;
    // Lazily bound: of TIFF, WebP, JPEG and the rest only what a decode calls is resolved, so
    // a cold start that needs pictures made for its first frame waits less for the library.
    l.library = std::make_unique<SharedLibrary>(file, SharedLibrary::Binding::Lazy);
    SharedLibrary* lib = l.library.get();
    ImageApi& a = l.api;
    const bool whole = lib->loaded() && lib->bind(a.LoadSizedSVG_RW, "IMG_LoadSizedSVG_RW") &&
                       lib->bind(a.Load_RW, "IMG_Load_RW") &&
                       lib->bind(a.LoadTyped_RW, "IMG_LoadTyped_RW") &&
                       lib->bind(a.SavePNG, "IMG_SavePNG");
    if (!whole) l.error = lib->error();
    return l;
}
#endif

}  // namespace

const ImageApi* loadImageLibrary(const std::string& file, std::string* error) {
    return bindOnce<ImageApi>(file, error, load);
}

namespace {
std::string& libraryFile() {
    static auto* file = new std::string(kImageLibrary);
    return *file;
}
}  // namespace

void setImageLibraryFile(const std::string& file) {
    libraryFile() = file.empty() ? kImageLibrary : file;
}

const ImageApi* imageLibrary() {
    static auto* warned = new std::set<std::string>;
    std::string why;
    const ImageApi* api = loadImageLibrary(libraryFile(), &why);
    if (!api) {
        if (warned->insert(libraryFile()).second)
            SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION,
                        "no picture library: pictures not made before are not drawn (%s)",
                        why.c_str());
        SDL_SetError("no picture library (%s)", why.c_str());
    }
    return api;
}

}  // namespace rt
