#pragma once
#include <cstdint>

#include "platform/draw_list.h"

namespace rt {

// A fingerprint of everything a draw list shows (items, transforms, colours, texts, effect
// settings, camera and screen): equal fingerprints draw equal frames.
uint64_t frameHash(const DrawList& list);

// True when some item carries an effect that moves by itself (the shine).
bool animates(const DrawList& list);

}  // namespace rt
