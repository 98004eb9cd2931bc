#pragma once
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sdl/raster_cache.h"
#include "platform/sdl/texture_cache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace rt {

struct ImageApi;

// How a picture lies on screen: mirrored left to right and/or top to bottom, then turned a
// quarter clockwise.
struct PictureTurn {
    bool mirrorX = false, mirrorY = false, quarter = false;
};

// Pictures of the resource folder as textures. Pictures are made at the pixel size they are drawn
// at, SVG rasterised and PNG resampled once (a still picture is then copied pixel for pixel,
// sharp and fast); while a picture's size keeps changing, at size steps instead (PNG at its own
// size), so a scale animation reuses textures. A picture laid mirrored or turned by quarters is
// kept that way round, so it too is a straight copy.
class PictureCache {
  public:
    // Large rasterised pictures are also kept in `rasterFolder` for later runs (empty: not).
    PictureCache(SDL_Renderer* renderer, std::filesystem::path root,
                 std::filesystem::path rasterFolder = {});
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    void setRoot(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }

    // The picture as it is, in grey, or as a white silhouette (for added light).
    enum class Look { Colour, Grey, Silhouette };
    using Turn = PictureTurn;
    struct Picture {
        SDL_Texture* texture;
        int width, height;  // as laid on screen
        bool opaque;        // every pixel opaque: can be copied without blending
    };
    // The picture `name` (e.g. "Tile/tile_04") for drawing `pixelW` × `pixelH` pixels (before
    // the turn); a null texture when the picture is missing or unreadable (logged once per name).
    // With a `tint` (0xAARRGGBB) other than white, a copy tinted by it, as if drawn in it.
    // `found`, when given, is where it was found, to fetch it again in a later frame.
    struct Found;
    Picture get(const std::string& name, float pixelW, float pixelH, Look look = Look::Colour,
                Turn turn = {}, uint32_t tint = kUntinted, Found* found = nullptr);
    static constexpr uint32_t kUntinted = 0xffffffffu;
    struct Found {
        void* source = nullptr;  // null: nothing found
        const TextureCache::Entry* entry = nullptr;
        int w = 0, h = 0;  // the size asked for
        uint64_t textures = 0, pictures = 0;
    };
    // The picture that get() found, asked for again at the same size: marked as drawn this
    // frame, just as get() marks it, without looking it up. False when the cache has changed
    // since (a texture made, replaced or freed, a picture added or removed): ask get() again.
    bool again(const Found& found);

    // A PNG or JPEG picture held in memory rather than in the resource folder (a downloaded
    // one), drawn under `name` until removed; clear() keeps it.
    void addMemoryPicture(const std::string& name, std::string bytes);
    void removeMemoryPicture(const std::string& name);

    // While gathering, a picture that must first be rasterised or decoded is only noted: get()
    // gives no texture for it. makeGathered() then makes the noted pictures side by side, on
    // up to four threads, so a frame that shows several new pictures waits for about the
    // slowest alone; the frame is then placed again. (A web page has no threads: there each
    // picture is made when it is asked for.)
    void gather(bool on) { gathering_ = on && kMakesTogether; }
    // Makes pictures noted while gathering, a few megabytes of them at a time (the rest stay
    // noted for the next call); true when it made any.
    bool makeGathered();

    // Starts a new frame. With `sceneLeft` (the frame just drawn is a new scene's first), the
    // pictures of the scene left behind that it did not use are freed at once.
    void nextFrame(bool sceneLeft = false);
    void clear();
    // Bytes of pixels held in textures, and how many textures.
    size_t bytes() const { return textures_.bytes(); }
    size_t textures() const { return textures_.size(); }
    // How many pictures were rasterised or decoded from their source (not taken from the
    // raster cache) since the start.
    size_t rasterised() const { return rasterised_; }
    // Size steps for pictures whose size changes: about 12% apart, so a picture is never drawn
    // more than that much smaller than it was rasterised.
    static int sizeStep(float pixels, int maxSize);

  private:
    struct SizeHistory {
        uint64_t since = 0;  // the frame it was first drawn in (0: not yet)
        uint64_t frame = 0;
        std::vector<std::pair<int, int>> now, before;  // sizes drawn this frame, the one before
    };
    // A picture's file, and the sizes it is drawn at: one lookup by name for both.
    struct Source {
        bool found = false;
        bool svg = false;
        std::string bytes;
        uint64_t hash = 0;
        SizeHistory sizes;
    };
    // The file's bytes and its kind, read once; nullptr when missing.
    Source* source(const std::string& name);
    // The picture in colour as an ARGB8888 surface: from the raster cache, rasterised, or
    // decoded. nullptr when it cannot be read.
    SDL_Surface* colourSurface(const std::string& name, const Source& src, int w, int h);
    // The same from the picture's source alone; touches nothing of the cache, so pictures can
    // be made side by side.
    static SDL_Surface* make(const std::string& name, const Source& src, int w, int h,
                             const ImageApi* images);
    void keepMade();
    void dropGathered();
    SDL_Texture* upload(SDL_Surface* argb, Look look, bool& opaque, uint32_t tint);
    // The picture's size when drawn `pixelW` × `pixelH`: its own size for a PNG changing size.
    void sizeFor(Source& src, float pixelW, float pixelH, int& w, int& h);
    void reportMissing(const std::string& name, const std::string& why);
    // A picture is rasterised at its exact size when it was drawn at that size in the frame
    // before (or is new this frame); otherwise it is changing size and gets a size step.
    bool settled(SizeHistory& sizes, int w, int h);

    SDL_Renderer* renderer_;
    std::filesystem::path root_;
    int maxSize_ = 4096;
    uint32_t opaqueFormat_ = 0;  // an SDL pixel format for opaque pictures (0: ARGB8888)
    TextureCache textures_;
    RasterCache raster_;
    std::unordered_map<std::string, Source> sources_;
    std::unordered_map<std::string, Source> memory_;
    std::set<std::string> reported_;
    uint64_t frame_ = 1;
    uint64_t changes_ = 0;  // pictures added or removed, the cache cleared
    size_t rasterised_ = 0;
    std::string key_;  // the texture key being looked up

    // A picture noted while gathering, and then what was made of it.
    struct Gathered {
        std::string name;
        const Source* src;
        int w, h;
        SDL_Surface* surface = nullptr;
        bool made = false;
    };
#ifdef __EMSCRIPTEN__
    static constexpr bool kMakesTogether = false;
#else
    static constexpr bool kMakesTogether = true;
#endif
    bool gathering_ = false;
    bool deferred_ = false;  // the picture last asked for was noted, not made
    std::vector<Gathered> gathered_;
    // Entries made while a frame gathered, written to the raster cache once it is on screen.
    std::vector<Gathered> toKeep_;
};

// Appends `value` in decimal (for cache keys, with no string made on the way).
template <class Number>
void appendNumber(std::string& to, Number value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    to.append(digits, end);
}

// A new ARGB8888 surface: `surface` mirrored and turned as `turn` says (the caller frees it).
SDL_Surface* turned(SDL_Surface* surface, PictureCache::Turn turn);
// Turns the pixels of an ARGB8888 surface into their grey-scale luminance, alpha kept.
void makeGrey(SDL_Surface* surface);
// Turns the pixels of an ARGB8888 surface white, alpha kept.
void makeSilhouette(SDL_Surface* surface);
// Multiplies every pixel of an ARGB8888 surface by `tint` (0xAARRGGBB), channel by channel, as
// the software renderer tints a picture it draws.
void tintPixels(SDL_Surface* surface, uint32_t tint);
// Whether every pixel of an ARGB8888 surface is (nearly) opaque; if so, makes it fully opaque.
bool isOpaque(SDL_Surface* surface);

}  // namespace rt
