#include "platform/sdl/picture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <sched.h>
#endif
#include <sstream>
#include <thread>

#include "platform/sdl/image_library.h"
#include "platform/sdl/page_pictures.h"
#include "platform/sdl/svg_slices.h"

namespace rt {

namespace {
constexpr size_t kPictureBudget = 8u << 20;  // pictures no object shows, kept a while
constexpr int kKeptPixels = 48 * 48;         // smaller pictures are not kept on disk
constexpr size_t kMadeAtOnce = 4u << 20;     // pixels made side by side, at most

// Threads making pictures side by side, at most: no more than the cores the game may run on,
// and no more than four, as each keeps a memory pool of its own.
size_t threadsAtOnce() {
    size_t cores = std::thread::hardware_concurrency();
#ifdef __linux__
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        cores = static_cast<size_t>(CPU_COUNT(&allowed));
#endif
    return std::clamp<size_t>(cores, 1, 4);
}
}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, std::filesystem::path root,
                           std::filesystem::path rasterFolder)
    : renderer_(renderer),
      root_(std::move(root)),
      textures_(kPictureBudget),
      raster_(std::move(rasterFolder)) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0)
        maxSize_ = std::min(info.max_texture_width, info.max_texture_height);
    // The software renderer draws straight into the window: opaque pictures are kept in the
    // window's format when that is ARGB8888 without its alpha, which needs no conversion.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name &&
        std::string(info.name) == "software" && window &&
        SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888)
        opaqueFormat_ = SDL_PIXELFORMAT_RGB888;
}

void PictureCache::setRoot(std::filesystem::path root) {
    if (root == root_) return;
    root_ = std::move(root);
    clear();
}

PictureCache::~PictureCache() {
    keepMade();
    dropGathered();
}

void PictureCache::keepMade() {
    for (Gathered& k : toKeep_) {
        raster_.store(k.name, k.src->hash, k.w, k.h, k.surface);
        SDL_FreeSurface(k.surface);
    }
    toKeep_.clear();
}

void PictureCache::dropGathered() {
    for (Gathered& g : gathered_) SDL_FreeSurface(g.surface);
    gathered_.clear();
}

void PictureCache::nextFrame(bool sceneLeft) {
    keepMade();
    dropGathered();  // made for a frame that then did not ask for them
    textures_.nextFrame(!sceneLeft);
    ++frame_;
}

void PictureCache::clear() {
    ++changes_;
    keepMade();
    dropGathered();
    textures_.clear();
    sources_.clear();
    reported_.clear();
}

int PictureCache::sizeStep(float pixels, int maxSize) {
    int step = 8;
    while (step < pixels && step < maxSize) step = std::max(step + 1, step * 9 / 8);
    return std::min(step, maxSize);
}

bool PictureCache::settled(SizeHistory& hs, int w, int h) {
    if (hs.since == 0) hs.since = frame_;
    if (hs.frame != frame_) {
        if (hs.frame + 1 == frame_) {
            hs.before = std::move(hs.now);
        } else {
            hs.before.clear();
        }
        hs.now.clear();
        hs.frame = frame_;
    }
    const std::pair<int, int> size{w, h};
    if (std::find(hs.now.begin(), hs.now.end(), size) == hs.now.end()) hs.now.push_back(size);
    // In its first frame a picture is new at every size it is drawn at.
    return hs.since == frame_ ||
           std::find(hs.before.begin(), hs.before.end(), size) != hs.before.end();
}

void PictureCache::reportMissing(const std::string& name, const std::string& why) {
    if (reported_.insert(name).second)
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "picture \"%s\": %s", name.c_str(), why.c_str());
}

void PictureCache::addMemoryPicture(const std::string& name, std::string bytes) {
    ++changes_;
    Source& s = memory_[name];
    s.found = true;
    s.svg = false;
    s.hash = fingerprint(bytes.data(), bytes.size());
    s.bytes = std::move(bytes);
}

void PictureCache::removeMemoryPicture(const std::string& name) {
    // Names are never reused, so textures made from it just age out of the texture cache.
    ++changes_;
    memory_.erase(name);
}

PictureCache::Source* PictureCache::source(const std::string& name) {
    if (!memory_.empty())
        if (auto m = memory_.find(name); m != memory_.end()) return &m->second;
    auto [it, added] = sources_.try_emplace(name);
    Source& s = it->second;
    // A picture not found is looked for again when next asked for: a web page's files that the
    // first screens do not show arrive after its first frame.
    if (!s.found) {
        for (const char* ext : {".svg", ".png"}) {
            const std::filesystem::path p = root_ / (name + ext);
            std::error_code ec;
            if (!std::filesystem::is_regular_file(p, ec)) continue;
            std::ifstream in(p, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            if (!in && !in.eof()) break;
            s.found = true;
            s.svg = ext[1] == 's';
            s.bytes = bytes.str();
            s.hash = fingerprint(s.bytes.data(), s.bytes.size());
            break;
        }
        if (!s.found && added) reportMissing(name, "no .svg or .png under " + root_.string());
    }
    return s.found ? &s : nullptr;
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

void tintPixels(SDL_Surface* surface, uint32_t tint) {
    // A table per channel: a clock's new text is tinted every time it changes.
    Uint8 table[4][256];
    for (int c = 0; c < 4; ++c) {
        const Uint32 by = (tint >> (8 * c)) & 0xff;
        for (Uint32 v = 0; v < 256; ++v) table[c][v] = static_cast<Uint8>(v * by / 255);
    }
    eachPixel(surface, [&table](Uint32 p) {
        return static_cast<Uint32>(table[0][p & 0xff]) |
               static_cast<Uint32>(table[1][(p >> 8) & 0xff]) << 8 |
               static_cast<Uint32>(table[2][(p >> 16) & 0xff]) << 16 |
               static_cast<Uint32>(table[3][p >> 24]) << 24;
    });
}

bool isOpaque(SDL_Surface* surface) {
    // Anti-aliasing leaves a faint fringe where a filled picture's edge falls inside a pixel;
    // such a picture is made fully opaque, so it can be drawn without blending.
    constexpr Uint32 kNearlyOpaque = 0xe0;
    bool all = true;
    eachPixel(surface, [&](Uint32 p) {
        all = all && (p >> 24) >= kNearlyOpaque;
        return p;
    });
    if (all) eachPixel(surface, [](Uint32 p) { return p | 0xff000000u; });
    return all;
}

SDL_Surface* turned(SDL_Surface* src, PictureCache::Turn turn) {
    const int w = turn.quarter ? src->h : src->w, h = turn.quarter ? src->w : src->h;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    auto at = [](SDL_Surface* s, int x, int y) -> Uint32& {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                         static_cast<ptrdiff_t>(y) * s->pitch)[x];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Turned a quarter clockwise, the top left of the (mirrored) picture lands top right.
            int sx = turn.quarter ? y : x, sy = turn.quarter ? src->h - 1 - x : y;
            if (turn.mirrorX) sx = src->w - 1 - sx;
            if (turn.mirrorY) sy = src->h - 1 - sy;
            at(out, x, y) = at(src, sx, sy);
        }
    return out;
}

void makeSilhouette(SDL_Surface* surface) {
    eachPixel(surface, [](Uint32 p) { return p | 0x00ffffffu; });
}

SDL_Texture* PictureCache::upload(SDL_Surface* argb, Look look, bool& opaque, uint32_t tint) {
    if (look == Look::Grey) makeGrey(argb);
    if (look == Look::Silhouette) makeSilhouette(argb);
    if (tint != kUntinted) tintPixels(argb, tint);
    opaque = isOpaque(argb);
    SDL_Texture* t = nullptr;
    if (opaque && opaqueFormat_ != SDL_PIXELFORMAT_UNKNOWN) {
        // In the window's own format an opaque picture is copied row by row, with no per-pixel
        // conversion (the backdrop under every redrawn area).
        t = SDL_CreateTexture(renderer_, opaqueFormat_, SDL_TEXTUREACCESS_STATIC, argb->w, argb->h);
        if (t && SDL_UpdateTexture(t, nullptr, argb->pixels, argb->pitch) != 0) {
            SDL_DestroyTexture(t);
            t = nullptr;
        }
    }
    if (!t) t = SDL_CreateTextureFromSurface(renderer_, argb);
    opaque = opaque && t;
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

SDL_Surface* PictureCache::colourSurface(const std::string& name, const Source& src, int w, int h) {
    // Small pictures rasterise faster than a file is read.
    const bool keep = src.svg && raster_.enabled() && w * h >= kKeptPixels;
    if (keep)
        if (SDL_Surface* cached = raster_.load(name, src.hash, w, h)) return cached;
    const auto noted = std::find_if(gathered_.begin(), gathered_.end(), [&](const Gathered& g) {
        return g.src == &src && g.w == w && g.h == h;
    });
    if (noted != gathered_.end() && noted->made) {
        SDL_Surface* made = noted->surface;
        gathered_.erase(noted);
        // Kept on disk once the frame is on screen: the frame need not wait for the write.
        if (made && keep) {
            toKeep_.push_back({name, &src, w, h, SDL_DuplicateSurface(made), true});
            if (!toKeep_.back().surface) toKeep_.pop_back();
        }
        return made;
    }
    if (gathering_) {
        if (noted == gathered_.end()) gathered_.push_back({name, &src, w, h});
        deferred_ = true;
        return nullptr;
    }
    ++rasterised_;
    SDL_Surface* argb = make(name, src, w, h, imageLibrary());
    if (argb && keep) raster_.store(name, src.hash, w, h, argb);
    return argb;
}

bool PictureCache::makeGathered() {
    gathering_ = false;
    // No more at once than kMadeAtOnce bytes of pixels (but at least one picture): the rest
    // wait for the next round.
    std::vector<Gathered*> todo;
    size_t bytes = 0;
    for (Gathered& g : gathered_) {
        if (g.made) continue;
        bytes += static_cast<size_t>(g.w) * static_cast<size_t>(g.h) * 4;
        if (!todo.empty() && bytes > kMadeAtOnce) break;
        todo.push_back(&g);
    }
    if (todo.empty()) return false;
    rasterised_ += todo.size();
    const ImageApi* img = imageLibrary();  // loaded here: the threads below only use it
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < todo.size();) {
            todo[i]->surface = make(todo[i]->name, *todo[i]->src, todo[i]->w, todo[i]->h, img);
            todo[i]->made = true;
        }
    };
    const size_t helpers = std::min(todo.size(), threadsAtOnce()) - 1;
    std::vector<std::thread> threads;
    for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
#ifdef __GLIBC__
    // Each thread allocated from a memory pool of its own; what the rasteriser used there goes
    // back to the system rather than staying with the pools.
    malloc_trim(0);
#endif
    return true;
}

SDL_Surface* PictureCache::make(const std::string& name, const Source& src, int w, int h,
                                const ImageApi* img) {
    // A large SVG is rasterised in slices side by side where there are threads, four of them
    // where the memory they take at once allows: its shapes seldom split evenly in fewer, and
    // even on three cores four slices finish first.
    constexpr size_t kLargeSvg = 16 << 10;
    constexpr size_t kSlices = 4;
    const size_t bytes =
        static_cast<size_t>(std::max(w, 1)) * static_cast<size_t>(std::max(h, 1)) * 4;
    const int slices = kMakesTogether && src.bytes.size() >= kLargeSvg && threadsAtOnce() > 1
                           ? static_cast<int>(std::clamp<size_t>(kMadeAtOnce / bytes, 1, kSlices))
                           : 1;
    auto load = [&](int lw, int lh) -> SDL_Surface* {
        if (src.svg)
            if (SDL_Surface* drawn = pagePicture(name, lw, lh)) return drawn;
        if (!img) return nullptr;
        if (src.svg) return rasteriseSvg(*img, src.bytes, lw, lh, slices);
        SDL_RWops* rw = SDL_RWFromConstMem(src.bytes.data(), static_cast<int>(src.bytes.size()));
        SDL_Surface* raw = img->Load_RW(rw, 0);
        SDL_RWclose(rw);
        if (!raw) return nullptr;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        return argb;
    };
    SDL_Surface* argb = load(w, h);
    if (argb && src.svg && (std::abs(argb->w - w) > 1 || std::abs(argb->h - h) > 1)) {
        // SVG rasterising keeps the picture's proportions; a picture drawn into a rectangle of
        // other proportions is rasterised large enough for both sides and stretched to it.
        const float k = std::max(static_cast<float>(w) / static_cast<float>(argb->w),
                                 static_cast<float>(h) / static_cast<float>(argb->h));
        SDL_Surface* big = load(static_cast<int>(std::ceil(static_cast<float>(argb->w) * k)),
                                static_cast<int>(std::ceil(static_cast<float>(argb->h) * k)));
        SDL_Surface* fitted = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (big && fitted && SDL_SoftStretchLinear(big, nullptr, fitted, nullptr) == 0) {
            SDL_FreeSurface(argb);
            argb = fitted;
            fitted = nullptr;
        }
        SDL_FreeSurface(big);
        SDL_FreeSurface(fitted);
    }
    if (argb && w > 0 && h > 0 && (argb->w != w || argb->h != h)) {
        // A bitmap of another size, or an SVG rounded by a pixel while keeping its proportions:
        // resampled once to the size it is drawn at, so it is copied straight every frame.
        SDL_Surface* fitted = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (fitted && SDL_SoftStretchLinear(argb, nullptr, fitted, nullptr) == 0) {
            SDL_FreeSurface(argb);
            argb = fitted;
        } else {
            SDL_FreeSurface(fitted);
        }
    }
    return argb;
}

void PictureCache::sizeFor(Source& src, float pixelW, float pixelH, int& w, int& h) {
    pixelW = std::max(pixelW, 1.0f);
    pixelH = std::max(pixelH, 1.0f);
    w = std::min(static_cast<int>(std::lround(pixelW)), maxSize_);
    h = std::min(static_cast<int>(std::lround(pixelH)), maxSize_);
    if (settled(src.sizes, w, h)) return;
    if (!src.svg) {
        w = h = 0;  // changing size: a PNG is drawn from its own pixels meanwhile
        return;
    }
    // Changing size (a scale animation): a size step, reused from frame to frame. The larger
    // side picks the step; the other keeps the drawn proportions.
    const float longest = std::max(pixelW, pixelH);
    const int step = sizeStep(longest, maxSize_);
    w = std::max(1, static_cast<int>(std::lround(pixelW * step / longest)));
    h = std::max(1, static_cast<int>(std::lround(pixelH * step / longest)));
}

PictureCache::Picture PictureCache::get(const std::string& name, float pixelW, float pixelH,
                                        Look look, Turn turn, uint32_t tint, Found* found) {
    if (found) *found = {};
    Source* src = source(name);
    if (!src) return {nullptr, 0, 0, false};
    int w = 0, h = 0;
    sizeFor(*src, pixelW, pixelH, w, h);
    const int askedW = std::min(static_cast<int>(std::lround(std::max(pixelW, 1.0f))), maxSize_);
    const int askedH = std::min(static_cast<int>(std::lround(std::max(pixelH, 1.0f))), maxSize_);
    static const char* const kLooks[] = {"#colour#", "#grey#", "#silhouette#"};
    // Every drawn picture is looked up every frame: the key is set in a buffer kept for it.
    std::string& key = key_;
    key.assign(name);
    key += kLooks[static_cast<int>(look)];
    appendNumber(key, w);
    key += 'x';
    appendNumber(key, h);
    if (turn.mirrorX || turn.mirrorY || turn.quarter) {
        key += '#';
        key += turn.mirrorX ? 'x' : '-';
        key += turn.mirrorY ? 'y' : '-';
        key += turn.quarter ? 'q' : '-';
    }
    const size_t untinted = key.size();
    if (tint != kUntinted) {
        key += "#t";
        appendNumber(key, tint);
    }
    if (const TextureCache::Entry* e = textures_.find(key)) {
        // Only a picture made at the size asked: one at a size step is made again at its own
        // size once it stops changing.
        if (found && w == askedW && h == askedH)
            *found = {src, e, askedW, askedH, textures_.changes(), changes_};
        return {e->texture, e->width, e->height, e->opaque};
    }

    SDL_Texture* texture = nullptr;
    bool opaque = false;
    deferred_ = false;
    SDL_Surface* surface = colourSurface(name, *src, w, h);
    if (deferred_) return {nullptr, turn.quarter ? h : w, turn.quarter ? w : h, false};
    if (surface && (turn.mirrorX || turn.mirrorY || turn.quarter)) {
        SDL_Surface* laid = turned(surface, turn);
        SDL_FreeSurface(surface);
        surface = laid;
    }
    if (surface) {
        w = surface->w;
        h = surface->h;
        texture = upload(surface, look, opaque, tint);
        SDL_FreeSurface(surface);
    }
    if (!texture) reportMissing(name, std::string("cannot be drawn: ") + SDL_GetError());
    const TextureCache::Entry* e = textures_.insert(key, texture, w, h, opaque);
    // Drawn from its tinted copy now: the picture as it is need not wait in the cache.
    if (tint != kUntinted && texture) textures_.dropWhenUnused(key.substr(0, untinted));
    return {e->texture, e->width, e->height, e->opaque};
}

bool PictureCache::again(const Found& found) {
    if (!found.source || found.textures != textures_.changes() || found.pictures != changes_)
        return false;
    // The size drawn this frame, as sizeFor() records it.
    settled(static_cast<Source*>(found.source)->sizes, found.w, found.h);
    textures_.touch(*found.entry);
    return true;
}

}  // namespace rt
