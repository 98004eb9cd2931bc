#pragma once
#include <SDL.h>

// A pixel of `window` as the X server shows it (0xRRGGBB), or ~0 off X11. Asking is a round
// trip, so every update sent before has been taken. Apart from the tests that use it: Xlib's
// macros clash with the game's names.
unsigned long shownByTheServer(SDL_Window* window, int x, int y);
