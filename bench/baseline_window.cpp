// The yardstick for the game's start-up: the least a window with text can be in SDL2 and
// SDL_ttf. It opens a portrait window with the software renderer, draws one line of text and
// then waits for input without drawing (a still screen). `--frames N` exits after N frames.
#include <SDL.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// SDL turns SIGTERM into a quit event only when it next polls, which a window asleep in
// SDL_WaitEvent never does: end at once instead (the benchmark only needs the process gone).
extern "C" void endNow(int) {
    _exit(0);
}
}  // namespace

int main(int argc, char** argv) {
    long frames = -1;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--frames") frames = std::strtol(argv[i + 1], nullptr, 10);
    const char* font = std::getenv("BASELINE_FONT");
    if (!font) font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "baseline_window: %s\n", SDL_GetError());
        return 1;
    }
    std::signal(SIGTERM, endNow);  // after SDL_Init, which sets its own handler
    std::signal(SIGINT, endNow);
    SDL_Window* window =
        SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 648, 1150,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    TTF_Font* f = TTF_OpenFont(font, 40);
    if (!renderer || !f) {
        std::fprintf(stderr, "baseline_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, "Stage 12  00:12.34", {40, 40, 60, 255});
    SDL_Texture* text = SDL_CreateTextureFromSurface(renderer, s);
    const SDL_Rect at{40, 100, s->w, s->h};
    SDL_FreeSurface(s);

    bool dirty = true, quit = false;
    for (long drawn = 0; !quit && (frames < 0 || drawn < frames);) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit = true;
            if (e.type == SDL_WINDOWEVENT) dirty = true;
        }
        if (dirty) {
            SDL_SetRenderDrawColor(renderer, 217, 237, 255, 255);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, text, nullptr, &at);
            SDL_RenderPresent(renderer);
            dirty = false;
            if (++drawn == 1 && SDL_getenv("KOROKUJI_LOG_FIRST_FRAME"))
                SDL_Log("first frame drawn");  // the same probe as the game's
        } else {
            SDL_WaitEvent(nullptr);  // nothing is scheduled: sleep until input
        }
    }
    SDL_DestroyTexture(text);
    TTF_CloseFont(f);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
