#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/sdl/texture_cache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace rt {

// Pictures of the resource folder as textures. SVG pictures are rasterised at the pixel size they
// are drawn at, rounded up to a size step so that moving and scaling pictures reuse textures;
// PNG pictures are loaded at their own size.
class PictureCache {
  public:
    PictureCache(SDL_Renderer* renderer, std::filesystem::path root);

    void setRoot(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }

    // The picture as it is, in grey, or as a white silhouette (for added light).
    enum class Look { Colour, Grey, Silhouette };
    struct Picture {
        SDL_Texture* texture;
        int width, height;
    };
    // The picture `name` (e.g. "Tile/tile_04") for drawing `pixelW` × `pixelH` pixels; a null
    // texture when the picture is missing or unreadable (logged once per name).
    Picture get(const std::string& name, float pixelW, float pixelH, Look look = Look::Colour);

    void nextFrame() { textures_.nextFrame(); }
    void clear();
    // Size steps of rasterised pictures: about 12% apart, so a picture is never drawn more
    // than that much smaller than it was rasterised (the software renderer samples the nearest
    // texel).
    static int sizeStep(float pixels, int maxSize);

  private:
    // The file's bytes and its kind, read once; nullptr when missing.
    const std::string* source(const std::string& name, bool& svg);
    SDL_Texture* upload(SDL_Surface* surface, Look look, int& w, int& h);
    void reportMissing(const std::string& name, const std::string& why);

    SDL_Renderer* renderer_;
    std::filesystem::path root_;
    int maxSize_ = 4096;
    TextureCache textures_;
    struct Source {
        bool found = false;
        bool svg = false;
        std::string bytes;
    };
    std::unordered_map<std::string, Source> sources_;
    std::set<std::string> reported_;
};

// Turns the pixels of an ARGB8888 surface into their grey-scale luminance, alpha kept.
void makeGrey(SDL_Surface* surface);
// Turns the pixels of an ARGB8888 surface white, alpha kept.
void makeSilhouette(SDL_Surface* surface);

}  // namespace rt
