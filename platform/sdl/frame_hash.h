#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/draw_list.h"

namespace rt {

// A fingerprint of everything a draw list shows (items, transforms, colours, texts, effect
// settings, camera and screen): equal fingerprints draw equal frames.
uint64_t frameHash(const DrawList& list);
// The same, leaving the shapeHash() of every item in `shapes` (the world's, then the UI's).
uint64_t frameHash(const DrawList& list, std::vector<uint64_t>& shapes);
// A fingerprint of what lies under every item: background, camera and canvas.
uint64_t sceneFingerprint(const DrawList& list);
// A fingerprint of everything one item shows.
uint64_t itemHash(const DrawItem& item);
// ... of everything but its place (the translation of its transform), and then with its place:
// itemHash(d) == placedHash(shapeHash(d), d).
uint64_t shapeHash(const DrawItem& item);
uint64_t placedHash(uint64_t shape, const DrawItem& item);

// True when some item carries an effect that moves by itself (the shine).
bool animates(const DrawList& list);

}  // namespace rt
