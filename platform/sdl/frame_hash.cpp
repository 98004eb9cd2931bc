/*
 * Folds a draw list into 64-bit fingerprints, so that frames or single items can be compared by
 * one number. item() feeds the state everything but the translation, placedHash() carries on from
 * that result with the translation, and frameHash() mixes the placed hashes in after the scene's
 * own values. Fields go in by their bytes and in a fixed order, so changing that order changes
 * every fingerprint.
 */
#include "platform/sdl/frame_hash.h"

#include <cstring>
#include <string>

namespace rt {

namespace {

// Eight bytes a step (a frame's list is hashed every frame): each step is a bijection of the
// state, so lists that differ in one word always differ in their fingerprint.
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void word(uint64_t w) {
        // Multiplying by an odd number can be undone modulo 2^64, and so can the shifted xor after
        // it, which brings high bits down where the product alone only carries upwards.
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 32;
    }
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (; n >= 8; b += 8, n -= 8) {
            uint64_t w;
            std::memcpy(&w, b, 8);
            word(w);
        }
        if (n) {
            uint64_t w = 0;
            std::memcpy(&w, b, n);
            // At most seven bytes are left, so on a little-endian machine the top byte is free for
            // their count: one byte 'a' and 'a' followed by a zero byte give the same word but
            // different counts.
            word(w ^ (static_cast<uint64_t>(n) << 56));
        }
    }
    template <class T>
    void value(const T& v) {
        // Takes the raw bytes, so T must have no padding; 0.0f and -0.0f count as different.
        bytes(&v, sizeof v);
    }
    void text(const std::string* s) {
        // The length goes first, so "ab" then "c" is not the same input as "a" then "bc". A null
        // string hashes like an empty one.
        const size_t n = s ? s->size() : 0;
        value(n);
        if (n) bytes(s->data(), n);
    }
    void color(Color c) {
        for (float f : {c.r, c.g, c.b, c.a}) value(f);
    }
};

// All but the item's place, which placedHash() adds.
void item(Fnv& f, const DrawItem& d) {
    f.value(static_cast<int>(d.kind));
    f.text(d.picture);
    f.text(d.text);
    f.color(d.color);
    // Elements 12 to 14 are the translation and are left out here; 15 follows separately.
    f.bytes(d.transform.m, 12 * sizeof d.transform.m[0]);
    f.value(d.transform.m[15]);
    f.value(d.size.x);
    f.value(d.size.y);
    f.value(d.fontSize);
    f.value(static_cast<int>(d.align));
    f.value(d.bold);
    if (const ImageEffect* e = d.effect) {
        f.value(e->shine);
        for (float v : {e->shineSpeed, e->greyStone, e->greyStoneOpacity, e->shatter,
                        e->disintegrate, e->greyScale})
            f.value(v);
        f.value(e->seed);
    }
}

}  // namespace

uint64_t sceneFingerprint(const DrawList& list) {
    Fnv f;
    f.color(list.background);
    f.value(list.cameraPosition.x);
    f.value(list.cameraPosition.y);
    f.value(list.pixelsPerUnit);
    f.value(list.screenWidth);
    f.value(list.screenHeight);
    return f.h;
}

uint64_t shapeHash(const DrawItem& d) {
    Fnv f;
    item(f, d);
    return f.h;
}

uint64_t placedHash(uint64_t shape, const DrawItem& d) {
    // The shape's hash is the starting state, so an item that only moved needs no second pass over
    // its strings.
    Fnv f{shape};
    f.bytes(&d.transform.m[12], 3 * sizeof d.transform.m[0]);
    return f.h;
}

uint64_t itemHash(const DrawItem& d) {
    return placedHash(shapeHash(d), d);
}

uint64_t frameHash(const DrawList& list) {
    std::vector<uint64_t> shapes;
    return frameHash(list, shapes);
}

uint64_t frameHash(const DrawList& list, std::vector<uint64_t>& shapes) {
    // Cleared rather than replaced, so a vector passed in again can reuse its storage.
    shapes.clear();
    auto add = [&shapes](Fnv& f, const DrawItem& d) {
        shapes.push_back(shapeHash(d));
        f.word(placedHash(shapes.back(), d));
    };
    Fnv f;
    f.color(list.background);
    f.value(list.cameraPosition.x);
    f.value(list.cameraPosition.y);
    f.value(list.pixelsPerUnit);
    f.value(list.screenWidth);
    f.value(list.screenHeight);
    // The counts mark where each list ends: an item moved from the end of the world list to the
    // start of the UI list changes the hash.
    f.value(list.world.size());
    for (const DrawItem& d : list.world) add(f, d);
    f.value(list.ui.size());
    for (const DrawItem& d : list.ui) add(f, d);
    return f.h;
}

// A shine on an item with zero alpha does not count, as nothing of it is seen.
bool animates(const DrawList& list) {
    for (const auto* items : {&list.world, &list.ui})
        for (const DrawItem& d : *items)
            if (d.effect && d.effect->shine && d.color.a > 0) return true;
    return false;
}

}  // namespace rt
