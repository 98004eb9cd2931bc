// Rasterises the game's icon art for the web app manifest: writes SIZE x SIZE RGBA pixels (8 bits
// a channel, rows from the top) to OUT. With a background colour the picture is drawn at 80 % on
// that colour, so that a launcher's mask (a circle, a squircle) never cuts into it.
//   raster ICON.svg SIZE OUT.rgba [RRGGBB]          (built with emcc, run under node)
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        fprintf(stderr, "usage: raster ICON.svg SIZE OUT.rgba [RRGGBB]\n");
        return 2;
    }
    const int size = atoi(argv[2]);
    const int masked = argc == 5;
    const int drawn = masked ? size * 4 / 5 : size;
    if (size <= 0 || size > 4096) {
        fprintf(stderr, "raster: bad size %s\n", argv[2]);
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* art = in ? IMG_LoadSizedSVG_RW(in, drawn, drawn) : NULL;
    if (in) SDL_RWclose(in);
    if (!art) {
        fprintf(stderr, "raster: cannot read %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!out) return 1;
    const unsigned long rgb = masked ? strtoul(argv[4], NULL, 16) : 0;
    SDL_FillRect(out, NULL,
                 masked
                     ? SDL_MapRGBA(out->format, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255, 255)
                     : SDL_MapRGBA(out->format, 0, 0, 0, 0));
    SDL_Rect at = {(size - drawn) / 2, (size - drawn) / 2, drawn, drawn};
    SDL_SetSurfaceBlendMode(art, masked ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_BlitScaled(art, NULL, out, &at);
    FILE* f = fopen(argv[3], "wb");
    if (!f) {
        fprintf(stderr, "raster: cannot write %s\n", argv[3]);
        return 1;
    }
    for (int y = 0; y < size; ++y)
        fwrite((const char*)out->pixels + y * out->pitch, 4, (size_t)size, f);
    fclose(f);
    SDL_FreeSurface(out);
    SDL_FreeSurface(art);
    return 0;
}
