/* The baseline for the web build's figures: a bare SDL2 + SDL_ttf page built the same way, which
   opens the canvas, draws one line of text and records when main started and when its first
   frame was shown. */
#include <SDL.h>
#include <SDL_ttf.h>
#include <emscripten.h>

static SDL_Renderer* renderer;
static SDL_Texture* text;
static int frames;

static void frame(void) {
    SDL_SetRenderDrawColor(renderer, 191, 231, 255, 255);
    SDL_RenderClear(renderer);
    int w = 0, h = 0;
    SDL_QueryTexture(text, NULL, NULL, &w, &h);
    SDL_Rect at = {20, 20, w, h};
    SDL_RenderCopy(renderer, text, NULL, &at);
    SDL_RenderPresent(renderer);
    if (frames++ == 0) EM_ASM(Module.korokujiFirstFrame = performance.now());
}

int main(void) {
    EM_ASM(Module.korokujiStartSteps = {main: performance.now()});
    SDL_Init(SDL_INIT_VIDEO);
    TTF_Init();
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 390, 844, SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = SDL_CreateRenderer(window, -1, 0);
    TTF_Font* font = TTF_OpenFont("/font.ttf", 32);
    SDL_Color ink = {42, 90, 134, 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, "Hello, whales", ink);
    text = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}
