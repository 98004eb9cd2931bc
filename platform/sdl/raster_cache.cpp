/*
 * Reads and writes picture files made of a fixed header followed by bare pixel rows. The file name
 * comes from hashing the picture's name and size together, so load() and store() reach the same
 * file without an index, and the header is what proves the file belongs to the request. load()
 * refreshes a file's write time on each hit, and trim() sorts by that time, so the file system
 * itself holds the record of use. The first store() of a run trims before it writes; later ones
 * don't, so the folder can outgrow the budget until another run stores something.
 */
#include "platform/sdl/raster_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace rt {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'K', 'O', 'R', 'O', 'P', 'X', '0', '1'};
// 64 MiB; trimming stops at 48 MiB, which leaves room for new entries before the next trim has to
// delete again.
constexpr uintmax_t kBudget = 64u << 20;  // trimmed to three quarters of this
constexpr int kMaxSide = 8192;

// Written to disk as it lies in memory: 8 + 4 + 4 + 8 + 8 = 32 bytes, with no padding. A 100 × 50
// picture thus takes 32 + 100 * 50 * 4 = 20032 bytes. A change of layout needs a new kMagic, or
// old files would be misread.
struct Header {
    char magic[8];
    uint32_t width, height;
    uint64_t sourceHash;
    uint64_t nameHash;
};

}  // namespace

// Passing an earlier result as `h` continues that hash over further bytes; with `size` 0 it comes
// back unchanged. The product wraps modulo 2^64.
uint64_t fingerprint(const void* data, size_t size, uint64_t h) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

fs::path RasterCache::defaultFolder(const std::string& appFolder) {
    if (appFolder.empty()) return {};
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return fs::path(xdg) / appFolder / "pictures";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".cache" / appFolder / "pictures";
    return {};
}

fs::path RasterCache::file(const std::string& name, int w, int h) const {
    const std::string key = name + "@" + std::to_string(w) + "x" + std::to_string(h);
    // 16 hex digits and the terminating null.
    char hex[17];
    SDL_snprintf(hex, sizeof hex, "%016llx",
                 static_cast<unsigned long long>(fingerprint(key.data(), key.size())));
    return folder_ / (std::string(hex) + ".px");
}

SDL_Surface* RasterCache::load(const std::string& name, uint64_t sourceHash, int w, int h) const {
    if (!enabled() || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return nullptr;
    const fs::path p = file(name, w, h);
    std::ifstream in(p, std::ios::binary);
    if (!in) return nullptr;
    Header hd{};
    if (!in.read(reinterpret_cast<char*>(&hd), sizeof hd)) return nullptr;
    // Only an entry of exactly the asked size: one a pixel off (kept by older builds, whose
    // rasteriser rounded) would be stretched on every frame it is drawn.
    if (std::memcmp(hd.magic, kMagic, sizeof kMagic) != 0 || hd.width != static_cast<uint32_t>(w) ||
        hd.height != static_cast<uint32_t>(h) || hd.sourceHash != sourceHash ||
        hd.nameHash != fingerprint(name.data(), name.size()))
        return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    bool ok = true;
    // Row by row, because the surface's pitch may be wider than the `w` * 4 bytes a row takes in
    // the file.
    for (int y = 0; y < h && ok; ++y)
        ok = static_cast<bool>(
            in.read(static_cast<char*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                    static_cast<std::streamsize>(w) * 4));
    if (!ok || in.peek() != std::char_traits<char>::eof()) {  // short or overlong: not ours
        SDL_FreeSurface(s);
        return nullptr;
    }
    std::error_code ec;
    fs::last_write_time(p, fs::file_time_type::clock::now(), ec);  // recently used
    return s;
}

void RasterCache::store(const std::string& name, uint64_t sourceHash, int w, int h,
                        SDL_Surface* s) {
    if (!enabled() || !s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || w <= 0 || h <= 0 ||
        w > kMaxSide || h > kMaxSide || s->w != w || s->h != h)
        return;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (!trimmed_) trim();
    const fs::path p = file(name, w, h);
    fs::path part = p;
    part += ".part";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        Header hd{};
        std::memcpy(hd.magic, kMagic, sizeof kMagic);
        hd.width = static_cast<uint32_t>(s->w);
        hd.height = static_cast<uint32_t>(s->h);
        hd.sourceHash = sourceHash;
        hd.nameHash = fingerprint(name.data(), name.size());
        out.write(reinterpret_cast<const char*>(&hd), sizeof hd);
        for (int y = 0; y < s->h; ++y)
            out.write(static_cast<const char*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                      static_cast<std::streamsize>(s->w) * 4);
        // Stream errors stick, so this one test also catches a failed open or an earlier failed
        // write.
        if (!out.flush()) {
            out.close();
            fs::remove(part, ec);
            return;
        }
    }
    // Renamed into place whole, so a reader never sees half an entry.
    fs::rename(part, p, ec);
    if (ec) fs::remove(part, ec);
}

void RasterCache::trim() {
    trimmed_ = true;
    std::error_code ec;
    struct Entry {
        fs::file_time_type used;
        uintmax_t size;
        fs::path path;
    };
    std::vector<Entry> entries;
    uintmax_t total = 0;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        // Partial files left by an interrupted store() count towards the total and can be deleted
        // too.
        if (it->path().extension() != ".px" && it->path().extension() != ".part") continue;
        Entry e{it->last_write_time(ec), it->file_size(ec), it->path()};
        if (ec) continue;
        total += e.size;
        entries.push_back(std::move(e));
    }
    if (total <= kBudget) return;
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.used < b.used; });
    for (const Entry& e : entries) {
        if (total <= kBudget / 4 * 3) break;
        // Only a file really removed lowers the total; if one can't be deleted, the loop goes on
        // to the next oldest.
        if (fs::remove(e.path, ec)) total -= e.size;
    }
}

}  // namespace rt
