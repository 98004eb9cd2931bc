#pragma once
#include <string>

#include "platform/base/settings.h"
#include "platform/core/device.h"

namespace rt {
class Runtime;
}  // namespace rt

// What the player is told when the saved progress can be read but not written: one line per
// sentence, in the player's language (empty when nothing is wrong).
std::string storeNoticeText(rt::StoreTrouble trouble, rt::Language language);

// Shows `text` as a short notice over whatever scene is on screen, for a few seconds.
void showStoreNotice(rt::Runtime& runtime, const std::string& text);
