#pragma once

namespace rt {
class Runtime;
}

// Registers the scene "Select": the pages of the current mode in a page scroller, the arrows,
// the page number, the back button, the currency panel, covers and the SelectManager with its
// templates (page, stage button, miniature cell, lock, sparkle, flash, unlock burst).
void registerSelectScene(rt::Runtime& runtime);
