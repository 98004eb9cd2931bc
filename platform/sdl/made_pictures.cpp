// Pictures made from downloaded bytes, for the window backend.
#include <SDL.h>

#include "platform/core/picture_bytes.h"
#include "platform/sdl/image_library.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/sdl_backend.h"

namespace rt {

Backend::AddedPicture SdlBackend::addPicture(std::string_view bytes) {
    // The header is read first, so an absurd size is refused before the decoder allocates.
    AddedPicture added = Backend::addPicture(bytes);
    if (!added.error.empty()) return added;
    const bool png = readPictureHeader(bytes)->format == PictureHeader::Format::Png;
    const ImageApi* img = imageLibrary();
    SDL_RWops* rw =
        img ? SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())) : nullptr;
    // Typed loading: bytes that claim to be a PNG are never handed to another decoder.
    SDL_Surface* decoded = rw ? img->LoadTyped_RW(rw, 1, png ? "PNG" : "JPG") : nullptr;
    if (!decoded) return {{}, 0, 0, std::string("cannot decode the picture: ") + SDL_GetError()};
    const bool sameSize = decoded->w == added.width && decoded->h == added.height;
    SDL_FreeSurface(decoded);
    if (!sameSize) return {{}, 0, 0, "the picture's size differs from its header"};
    pictures_->addMemoryPicture(added.name, std::string(bytes));
    return added;
}

void SdlBackend::removePicture(const std::string& name) {
    if (pictures_) pictures_->removeMemoryPicture(name);
}

}  // namespace rt
