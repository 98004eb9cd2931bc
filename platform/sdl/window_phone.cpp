/*
 * Carries out the window's phone utilities: a captured frame is written as a PNG, shared messages
 * go to the clipboard and then to onShare if set, and failures are logged.
 */
#include "platform/sdl/window_phone.h"

#include <SDL.h>

#include <system_error>

#include "platform/core/device.h"
#include "platform/core/runtime.h"
#include "platform/sdl/image_library.h"
#include "platform/sdl/sdl_backend.h"

namespace rt {

bool WindowPhone::saveScreenshot(const std::filesystem::path& file) {
    // The screen has no transparency: read as the PNG writer takes it, without a copy for it.
    SDL_Surface* shot = window_->captureFrame(SDL_PIXELFORMAT_RGB24);
    if (!shot) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "screenshot %s: nothing drawn yet",
                    file.string().c_str());
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // The name is extended, not replaced: shot.png is first written as shot.png.part in the same
    // folder, so the rename stays within it.
    std::filesystem::path part = file;
    part += ".part";
    const ImageApi* img = imageLibrary();
    bool ok = img && img->SavePNG(shot, part.string().c_str()) == 0;
    if (ok) std::filesystem::rename(part, file, ec);
    // A failed rename sets no SDL error of its own; copying its message there lets the one warning
    // below report either failure.
    if (ok && ec) SDL_SetError("%s", ec.message().c_str());
    ok = ok && !ec;
    if (!ok) std::filesystem::remove(part, ec);
    if (!ok)
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "screenshot %s: %s", file.string().c_str(),
                    SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

void WindowPhone::share(const std::filesystem::path& image, const std::string& message,
                        const std::string& subject) {
    // The clipboard is filled even when no onShare is set.
    setClipboardText(message);
    if (onShare) onShare(image, message, subject);
}

void WindowPhone::setClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0)
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "clipboard: %s", SDL_GetError());
}

bool WindowPhone::openUrl(std::string_view url) {
    // Qualified, since a plain openUrl would find this method and recurse.
    return rt::openUrl(url);
}

WindowPhone& installWindowPhone(Runtime& runtime, SdlBackend& window) {
    Object& o = runtime.create("Phone");
    runtime.dontDestroyOnLoad(o);
    return o.add<WindowPhone>(window);
}

}  // namespace rt
