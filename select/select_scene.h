#pragma once

namespace rt {
class Object;
class Runtime;
struct ColorGradient;
}  // namespace rt

// Registers the scene "Select": the pages of the current mode in a page scroller, the arrows,
// the page number, the back button, the currency panel, covers and the SelectManager with its
// templates (page, stage button, miniature cell, lock, sparkle, flash, unlock burst).
void registerSelectScene(rt::Runtime& runtime);

namespace selection {
// The stage button's template (drawn as on the pages), and the page colours: the album draws
// its stages with them.
rt::Object& stageButtonTemplate(rt::Runtime& rt, rt::Object& shine);
rt::ColorGradient pageColors();
}  // namespace selection
