#pragma once
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace rt {

// Which kind of renderer to draw with.
//  - The app's own variable (say MYGAME_RENDERER=software|gpu) forces one; SDL_RENDER_DRIVER is
//    respected as SDL's own.
//  - Otherwise a desktop Linux machine without a GPU device node (/dev/dri/renderD*,
//    /dev/nvidia0) gets the software renderer straight away: its only GL would be a software one
//    (llvmpipe), which costs far more memory and start-up time than SDL's software renderer.
//  - With a device node the GPU renderer is created, and dropped for the software one when its
//    GL turns out to be a software rasteriser anyway (e.g. under a virtual X server).
enum class RendererKind { Software, Gpu };

struct RendererChoice {
    RendererKind kind;
    std::string why;      // for the log
    bool forced = false;  // set by the environment: kept as it is
};

// Decides before the window exists, `forceVariable` naming the environment variable that forces
// a kind (empty: none). Sets the SDL hints the choice needs.
RendererChoice chooseRenderer(const std::string& forceVariable);

// Creates the renderer for the window following the choice; falls back to software when a GPU
// renderer cannot be made or runs on a software GL. Returns nullptr only when no renderer at all
// can be created. `choice` is updated with what was made.
SDL_Renderer* createRenderer(SDL_Window* window, RendererChoice& choice);

// True for GL renderer strings of software rasterisers (llvmpipe, softpipe, swrast, ...).
bool isSoftwareGl(const std::string& glRenderer);

}  // namespace rt
