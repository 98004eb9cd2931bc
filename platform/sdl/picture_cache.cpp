#include "platform/sdl/picture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace rt {

namespace {
constexpr size_t kPictureBudget = 48u << 20;
}

PictureCache::PictureCache(SDL_Renderer* renderer, std::filesystem::path root)
    : renderer_(renderer), root_(std::move(root)), textures_(kPictureBudget) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0)
        maxSize_ = std::min(info.max_texture_width, info.max_texture_height);
}

void PictureCache::setRoot(std::filesystem::path root) {
    if (root == root_) return;
    root_ = std::move(root);
    clear();
}

void PictureCache::clear() {
    textures_.clear();
    sources_.clear();
    reported_.clear();
}

int PictureCache::sizeStep(float pixels, int maxSize) {
    int step = 8;
    while (step < pixels && step < maxSize) step = std::max(step + 1, step * 9 / 8);
    return std::min(step, maxSize);
}

void PictureCache::reportMissing(const std::string& name, const std::string& why) {
    if (reported_.insert(name).second)
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "picture \"%s\": %s", name.c_str(), why.c_str());
}

const std::string* PictureCache::source(const std::string& name, bool& svg) {
    auto [it, added] = sources_.try_emplace(name);
    Source& s = it->second;
    if (added) {
        for (const char* ext : {".svg", ".png"}) {
            const std::filesystem::path p = root_ / (name + ext);
            std::error_code ec;
            if (!std::filesystem::is_regular_file(p, ec)) continue;
            std::ifstream in(p, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            if (!in && !in.eof()) break;
            s = {true, ext[1] == 's', bytes.str()};
            break;
        }
        if (!s.found) reportMissing(name, "no .svg or .png under " + root_.string());
    }
    svg = s.svg;
    return s.found ? &s.bytes : nullptr;
}

namespace {
template <class F>
void eachPixel(SDL_Surface* surface, F f) {
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                              static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) row[x] = f(row[x]);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}
}  // namespace

void makeGrey(SDL_Surface* surface) {
    eachPixel(surface, [](Uint32 p) {
        const Uint32 r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        const Uint32 l = (r * 77 + g * 150 + b * 29) >> 8;  // Rec. 601 luma
        return (p & 0xff000000u) | (l << 16) | (l << 8) | l;
    });
}

void makeSilhouette(SDL_Surface* surface) {
    eachPixel(surface, [](Uint32 p) { return p | 0x00ffffffu; });
}

SDL_Texture* PictureCache::upload(SDL_Surface* surface, Look look, int& w, int& h) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return nullptr;
    if (look == Look::Grey) makeGrey(argb);
    if (look == Look::Silhouette) makeSilhouette(argb);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, argb);
    w = argb->w;
    h = argb->h;
    SDL_FreeSurface(argb);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

PictureCache::Picture PictureCache::get(const std::string& name, float pixelW, float pixelH,
                                        Look look) {
    bool svg = false;
    const std::string* bytes = source(name, svg);
    if (!bytes) return {nullptr, 0, 0};

    // The larger side picks the step; the other keeps the drawn proportions.
    int w = 0, h = 0;
    if (svg) {
        pixelW = std::max(pixelW, 1.0f);
        pixelH = std::max(pixelH, 1.0f);
        const float longest = std::max(pixelW, pixelH);
        const int step = sizeStep(longest, maxSize_);
        w = std::max(1, static_cast<int>(std::lround(pixelW * step / longest)));
        h = std::max(1, static_cast<int>(std::lround(pixelH * step / longest)));
    }
    static const char* const kLooks[] = {"#colour#", "#grey#", "#silhouette#"};
    const std::string key =
        name + kLooks[static_cast<int>(look)] + std::to_string(w) + "x" + std::to_string(h);
    if (const TextureCache::Entry* e = textures_.find(key))
        return {e->texture, e->width, e->height};

    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* surface = svg ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    SDL_Texture* texture = nullptr;
    if (surface) texture = upload(surface, look, w, h);
    if (!texture) reportMissing(name, std::string("cannot be drawn: ") + SDL_GetError());
    const TextureCache::Entry* e = textures_.insert(key, texture, w, h);
    return {e->texture, e->width, e->height};
}

}  // namespace rt
