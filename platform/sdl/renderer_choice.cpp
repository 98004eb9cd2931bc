/*
 * Picks between SDL's software and GPU renderers in two steps and records the reason for the log.
 * chooseRenderer() must run before the window is created; it weighs environment settings and
 * device nodes, and sets SDL hints for a software choice. createRenderer() then acts on that
 * RendererChoice and rewrites it when creation fails or the result proves to be software.
 */
#include "platform/sdl/renderer_choice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace rt {

namespace {

std::string lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative char values,
    // as in non-ASCII text.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Whether a GPU device node is there. Only meaningful on desktop Linux; elsewhere a GPU is
// taken for granted.
bool gpuDeviceNodeExists() {
#if defined(__linux__) && !defined(__ANDROID__)
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable folder from throwing; the loop is then
    // skipped.
    for (fs::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().starts_with("renderD")) return true;
    return fs::exists("/dev/nvidia0", ec);
#else
    return true;
#endif
}

void useSoftwareHints() {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Without this SDL still creates a GL context to present the window surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// The GL_RENDERER string of the GL renderer's current context, empty when there is none.
std::string glRendererString(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
    // Non-GL drivers yield an empty string, which isSoftwareGl() counts as not software, so their
    // renderer is kept.
    if (!std::string(info.name).starts_with("opengl")) return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* s = getString(kGlRenderer);
    return s ? reinterpret_cast<const char*>(s) : std::string();
}

SDL_Renderer* createSoftware(SDL_Window* window) {
    useSoftwareHints();
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

bool isSoftwareGl(const std::string& glRenderer) {
    const std::string s = lower(glRenderer);
    // Names must be lower case, since they are sought anywhere in the lowered string: "Software
    // Rasterizer" matches the fourth.
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swr"})
        if (s.find(name) != std::string::npos) return true;
    return false;
}

RendererChoice chooseRenderer(const std::string& forceVariable) {
    RendererChoice c{RendererKind::Gpu, ""};
    const char* forced = forceVariable.empty() ? nullptr : std::getenv(forceVariable.c_str());
    const std::string f = forced ? lower(forced) : std::string();
    // Read before useSoftwareHints() writes this same hint; a second call after a software choice
    // would take it for a forced one.
    const char* sdlDriver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (f == "software") {
        c = {RendererKind::Software, forceVariable + "=software", true};
    } else if (f == "gpu") {
        // Forcing skips the device check here and the GL check in createRenderer(), but not the
        // fallback when creation fails.
        c = {RendererKind::Gpu, forceVariable + "=gpu", true};
    } else if (sdlDriver && *sdlDriver) {
        const bool software = lower(sdlDriver) == "software";
        c = {software ? RendererKind::Software : RendererKind::Gpu,
             std::string("SDL_RENDER_DRIVER=") + sdlDriver, true};
    } else if (!gpuDeviceNodeExists()) {
        c = {RendererKind::Software, "no GPU device on this machine"};
    } else {
        c = {RendererKind::Gpu, "GPU device present"};
    }
    // An unknown value still gets the choice made above: "vulkan" may log "GPU device present
    // (MYGAME_RENDERER=vulkan not understood: software|gpu)". A non-empty f implies forced is not
    // null.
    if (!f.empty() && f != "software" && f != "gpu")
        c.why +=
            " (" + forceVariable + "=" + std::string(forced) + " not understood: software|gpu)";
    if (c.kind == RendererKind::Software) useSoftwareHints();
    return c;
}

SDL_Renderer* createRenderer(SDL_Window* window, RendererChoice& choice) {
    if (choice.kind == RendererKind::Software) return createSoftware(window);
    SDL_Renderer* r =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) {
        // The error text is taken before createSoftware(), whose SDL calls may replace it.
        choice = {RendererKind::Software, choice.why + "; GPU renderer failed: " + SDL_GetError(),
                  choice.forced};
        return createSoftware(window);
    }
    SDL_RendererInfo info;
    // SDL itself gave a software renderer: it is kept, and only the kind is corrected.
    if (SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
        choice.kind = RendererKind::Software;
        return r;
    }
    // An automatic choice is checked against a software GL.
    if (!choice.forced) {
        const std::string gl = glRendererString(r);
        if (isSoftwareGl(gl)) {
            // SDL allows one renderer per window, so this one must go before the next is made.
            SDL_DestroyRenderer(r);
            choice = {RendererKind::Software, choice.why + ", but its GL is " + gl};
            return createSoftware(window);
        }
    }
    return r;
}

}  // namespace rt
