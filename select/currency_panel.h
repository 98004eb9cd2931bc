// The select screen's currency pieces as scene data: the panel with the held and cap counts and
// the row of crystal slots, the reward button, the templates of everything that flies or
// flashes, the message window with the mode meter, and the video's noise cover.
#pragma once

#include "platform/services/rating/rating_dialog.h"

namespace rt {
class Object;
class Runtime;
}  // namespace rt

namespace selection {

class SelectManager;

// Crystals in a row; a full row is one diamond.
inline constexpr int kCrystalSlots = 10;

// The panel (a strip 110 high centred at y 340 of `canvas`), the reward button at the bottom
// right, and the templates. Call after the title, before the pages.
void buildCurrencyPanel(rt::Runtime& rt, rt::Object& canvas, SelectManager& sm);

// The message window and the noise cover: above the pages, below the white cover and the
// input blocker.
void buildCurrencyOverlays(rt::Runtime& rt, rt::Object& canvas, SelectManager& sm);

// The rating request of a desktop in the game's look, leading to the store page and the
// feedback address of the build.
rt::RatingDialogStyle ratingDialogStyle();

}  // namespace selection
