/*
 * Keeps SDL textures by string key, with a running byte total that insertion, trimming and
 * clearing hold in step with the map. Lookups and insertions stamp an entry with the current frame
 * number; nextFrame compares the stamps to choose what goes, then advances the number, so it
 * belongs after the frame's drawing.
 */
#include "platform/sdl/texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace rt {

namespace {
// Four bytes a pixel: 256 × 128 counts as 131072.
size_t bytesOf(const TextureCache::Entry& e) {
    return static_cast<size_t>(e.width) * static_cast<size_t>(e.height) * 4;
}
}  // namespace

const TextureCache::Entry* TextureCache::find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastUsed = frame_;
    return &it->second;
}

const TextureCache::Entry* TextureCache::insert(const std::string& key, SDL_Texture* texture,
                                                int width, int height, bool opaque) {
    ++changes_;
    Entry& e = entries_[key];
    if (e.texture) {
        bytes_ -= bytesOf(e);
        SDL_DestroyTexture(e.texture);
    }
    // A null texture is stored with zero size, so it adds nothing to the total, and nextFrame
    // passes over it.
    e = {texture, texture ? width : 0, texture ? height : 0, texture && opaque, frame_};
    bytes_ += bytesOf(e);
    return &e;
}

void TextureCache::dropWhenUnused(const std::string& key) {
    if (auto it = entries_.find(key); it != entries_.end()) it->second.keepUnused = false;
}

void TextureCache::nextFrame(bool keepUnused) {
    // The budget covers only textures this frame left unused. With a budget of 100 and unused ones
    // of 60 and 50, the older goes.
    const size_t budget = keepUnused ? budget_ : 0;
    size_t unused = 0;
    std::vector<std::pair<uint64_t, std::string>> byAge;
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& e = it->second;
        if (e.lastUsed < frame_ && e.texture && !e.keepUnused) {
            ++changes_;
            bytes_ -= bytesOf(e);
            SDL_DestroyTexture(e.texture);
            it = entries_.erase(it);
            continue;
        }
        if (e.lastUsed < frame_ && e.texture) {
            unused += bytesOf(e);
            byAge.emplace_back(e.lastUsed, it->first);
        }
        ++it;
    }
    if (unused > budget) {
        std::sort(byAge.begin(), byAge.end());
        for (const auto& [used, key] : byAge) {
            if (unused <= budget) break;
            auto it = entries_.find(key);
            ++changes_;
            unused -= bytesOf(it->second);
            bytes_ -= bytesOf(it->second);
            SDL_DestroyTexture(it->second.texture);
            entries_.erase(it);
        }
    }
    ++frame_;
}

void TextureCache::clear() {
    ++changes_;
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
    bytes_ = 0;
}

}  // namespace rt
