#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace rt {

// Rasterised pictures kept on disk between runs, so a start does not rasterise its large
// pictures again. An entry is the raw ARGB pixels of one picture at one size, with the
// fingerprint of the source it came from: a changed source is rasterised afresh. Damaged or
// foreign files are ignored and replaced. The folder is trimmed to a size budget, oldest use
// first.
class RasterCache {
  public:
    // An empty folder switches the cache off.
    explicit RasterCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    bool enabled() const { return !folder_.empty(); }
    // The picture kept for drawing `name` at `w` × `h` (a new ARGB8888 surface the caller
    // frees, exactly `w` × `h`), or nullptr.
    SDL_Surface* load(const std::string& name, uint64_t sourceHash, int w, int h) const;
    // Keeps `surface` (ARGB8888, exactly `w` × `h`), made for drawing `name` at that size, for
    // later runs; failures only mean it is rasterised again.
    void store(const std::string& name, uint64_t sourceHash, int w, int h, SDL_Surface* surface);

    // The user's cache folder for an app's pictures (XDG_CACHE_HOME or ~/.cache, then
    // appFolder/pictures), or empty.
    static std::filesystem::path defaultFolder(const std::string& appFolder);

  private:
    std::filesystem::path file(const std::string& name, int w, int h) const;
    void trim();

    std::filesystem::path folder_;
    bool trimmed_ = false;  // once per run, before the first write
};

// FNV-1a fingerprint of bytes.
uint64_t fingerprint(const void* data, size_t size, uint64_t seed = 1469598103934665603ull);

}  // namespace rt
