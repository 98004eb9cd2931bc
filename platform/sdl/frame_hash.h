#pragma once
#include <cstdint>

#include "platform/core/draw_list.h"

namespace rt {

// A fingerprint of everything a draw list shows (items, transforms, colours, texts, effect
// settings, camera and screen): equal fingerprints draw equal frames.
uint64_t frameHash(const DrawList& list);
// A fingerprint of what lies under every item: background, camera and canvas.
uint64_t sceneFingerprint(const DrawList& list);
// A fingerprint of everything one item shows.
uint64_t itemHash(const DrawItem& item);

// True when some item carries an effect that moves by itself (the shine).
bool animates(const DrawList& list);

}  // namespace rt
