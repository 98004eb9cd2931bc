#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Texture;

namespace rt {

// Textures by key, with the frame each was last drawn in. Textures the frame just drawn did not
// use are kept up to a budget of bytes (a picture that comes back soon need not be made again);
// beyond it, those longest unused are destroyed.
class TextureCache {
  public:
    explicit TextureCache(size_t budgetBytes) : budget_(budgetBytes) {}
    ~TextureCache() { clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool opaque = false;  // every pixel fully opaque
        mutable uint64_t lastUsed = 0;
        bool keepUnused = true;  // kept within the budget once no frame uses it
    };
    // The entry for `key`, marked as used this frame; nullptr when absent.
    const Entry* find(const std::string& key);
    // Marks an entry found before as used this frame; it must still be there (see changes()).
    void touch(const Entry& e) const { e.lastUsed = frame_; }
    // Counts every entry added, replaced or removed: while it stays, entries found stay valid.
    uint64_t changes() const { return changes_; }
    // Takes ownership of `texture` (which may be null: remembered as "cannot be made").
    const Entry* insert(const std::string& key, SDL_Texture* texture, int width, int height,
                        bool opaque = false);
    // The entry for `key` goes as soon as a frame does not use it, whatever the budget (a
    // picture now drawn from a tinted copy).
    void dropWhenUnused(const std::string& key);
    // Starts a new frame, first trimming the cache to its budget (to nothing with
    // `keepUnused` false: every texture the frame just drawn did not use goes).
    void nextFrame(bool keepUnused = true);
    void clear();
    size_t bytes() const { return bytes_; }
    size_t size() const { return entries_.size(); }

  private:
    std::unordered_map<std::string, Entry> entries_;
    size_t budget_;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
    uint64_t changes_ = 0;
};

}  // namespace rt
