#pragma once
#include <SDL.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/draw_list.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/text_renderer.h"

namespace rt {

class TextRenderer;

// Where a drawn rectangle lands on the render target: its bottom-left corner `origin` and its two
// edges, in target pixels (y down). A point (u, v) of the rectangle, both 0..1 from the
// bottom left, lies at origin + u·right + v·up.
struct Quad {
    SDL_FPoint origin, right, up;
    SDL_FPoint at(float u, float v) const {
        return {origin.x + u * right.x + v * up.x, origin.y + u * right.y + v * up.y};
    }
    float width() const;   // length of the bottom edge in pixels
    float height() const;  // length of the left edge in pixels
    // Upright or mirrored, or turned by a quarter (and mirrored): how it lies, else nothing.
    bool axisAligned(PictureCache::Turn* turn = nullptr) const;
};

// An item of a frame as it lands on the target: where, in which texture, and which pixels it may
// touch. Equal prints mean equal pixels in those bounds.
struct PlacedItem {
    const DrawItem* item;
    Quad quad;                        // labels: the box of the text
    PictureCache::Picture picture{};  // the colour picture or the text; null when plain
    PictureCache::Turn turn{};        // how `picture` was laid (it is copied straight)
    bool laid = false;                // the picture is kept as laid on screen
    SDL_Rect bounds{};                // target pixels it may touch
    uint64_t print = 0;
    // An upright or quarter-turned picture lies on whole target pixels: `shape` is its print
    // without its place, `pixel` its top-left corner, so a move by less than a pixel changes
    // neither and a move by whole pixels only `pixel`. Other items: shape == print.
    uint64_t shape = 0;
    SDL_Point pixel{};
    SDL_FPoint corner{};  // where `pixel` lay before it was rounded
    bool onPixels = false;
    // Under an opaque item that hides the whole canvas: not placed, nothing made for it.
    bool hidden = false;
    // `picture` is the grey copy: the item's grey or stone look hides its colour whole.
    bool greyOnly = false;
    // `picture` (or the text) is a copy with the item's colour and opacity in its pixels: drawn
    // untinted.
    bool tinted = false;
    // The part of `bounds` whose pixels may differ from the frame placed before (the new figures
    // of a running clock); empty: all of it.
    SDL_Rect changed{};
};

// Draws a frame's draw list onto the current render target, which covers the logical canvas
// at `scale` target pixels per logical unit. Effects are drawn with the four blend modes every
// SDL renderer has (the software renderer has no custom ones) and small meshes.
class Painter {
  public:
    Painter(SDL_Renderer* renderer, PictureCache& pictures, TextRenderer& text)
        : renderer_(renderer), pictures_(pictures), text_(text) {}

    // Where every item of the list lands, its texture fetched (so a picture rasterised afresh
    // changes the item's print). Items under an opaque item that hides the whole target are
    // left hidden: nothing is made for them.
    // `shapes`, when given: the shapeHash() of every item, as frameHash() left them.
    // With `together`, the pictures it shows for the first time are made side by side (see
    // PictureCache::gather), for a frame that someone waits for: threads keep memory pools of
    // their own, so other frames make them one by one.
    void place(const DrawList& list, float scale, std::vector<PlacedItem>& out,
               const std::vector<uint64_t>* shapes = nullptr, bool together = false);
    // The next place() places every item afresh, none as it was placed before (a frame drawn in
    // full).
    void forgetPlaced() { kept_.clear(); }
    // A screen's picture that something drifting passes over is redrawn, unchanged itself, in
    // many partial frames: once noted here (an item's object) in about a second's worth of them,
    // it is drawn from a copy in its colour, as small sprites are, until forgetBeneath() (the
    // screen is left). Not sooner, so that a screen coming in does not stop to make copies.
    void noteBeneath(const Object* object);
    void forgetBeneath() { beneath_.clear(); }
    // Makes the pictures and texts of the items the last place() left hidden, so that they are
    // ready when the cover goes; for after the frame is on screen.
    void warm(const std::vector<PlacedItem>& items);
    // Draws the placed items over `area` of the target (pixels; drawing is clipped to it): the
    // background, then from the topmost item that hides all of the area, each item touching it.
    // `time` drives the shine.
    void draw(const DrawList& list, const std::vector<PlacedItem>& items, const SDL_Rect& area,
              double time);
    // Places and draws the whole list; returns whether anything drawn animates by itself.
    bool draw(const DrawList& list, float scale, double time);

    // The box of a label's ink in its own units (see Backend::labelInk), set at `scale` target
    // pixels per logical unit.
    std::optional<Backend::InkBox> labelInk(const DrawItem& label, float scale);

    // Draws white text of `pixelSize` with its top-left corner at `at` (target pixels), tinted.
    void drawText(const std::string& text, int pixelSize, SDL_FPoint at, SDL_Color color);
    void fillRect(const SDL_FRect& r, SDL_Color color);
    // A texture stretched over a rectangle of the render target.
    void drawTexture(SDL_Texture* texture, const SDL_FRect& r);

  private:
    void drawPicture(const PlacedItem& placed, double time);
    // Whether the item hides all of `area` under opaque pixels.
    bool covers(const PlacedItem& placed, const SDL_Rect& area) const;
    // A label's text as fitted to its rectangle, and the target pixels per label unit.
    struct SetText {
        TextRenderer::Fitted fitted;
        float pixelsPerUnit;
    };
    SetText setText(const DrawItem& label);
    static Backend::InkBox textBox(const DrawItem& label, float pixelsPerUnit, int width,
                                   int height);
    void placeLabel(PlacedItem& placed, const Mat4& toPixels);
    // Narrows a label's `changed` to the columns of its new text that differ from its last.
    void narrowLabel(PlacedItem& placed);
    // `shape`: the item's shapeHash().
    // `found`, when given: where its picture was found.
    void placeItem(PlacedItem& placed, const Mat4& toPixels, uint64_t shape,
                   PictureCache::Found* found);
    void tintIn(PlacedItem& placed, PictureCache::Found* found);
    // Whether a picture is drawn from a copy in its colour (noting the colour for the next frame).
    bool wantsTint(const PlacedItem& placed);
    // An item of the frame before and what it showed (see placeAgain()).
    struct Kept {
        const Object* object = nullptr;
        uint64_t hash = 0;  // placedHash() of the item
        PictureCache::Found found;
        PlacedItem placed{};
    };
    // Places `placed` as `before` was, when it shows the same (`now` tells) and its picture is
    // still in the cache; false when it must be placed afresh.
    bool placeAgain(PlacedItem& placed, const Kept& before, Kept& now);
    // Whether `key` (an object's picture or text) was placed in `tint` in the frame before too.
    bool steadyTint(const void* key, SDL_Color tint);
    void quad(const Quad& q, SDL_Texture* t, SDL_Color c, SDL_BlendMode mode, bool laid = false);
    bool copy(const Quad& q, SDL_Texture* t, SDL_Color c, SDL_BlendMode mode, bool laid);
    void shatter(const Quad& q, SDL_Texture* t, SDL_Color c, float progress, uint32_t seed);
    void disintegrate(const Quad& q, SDL_Texture* t, SDL_Color c, float progress, uint32_t seed);
    void shine(const Quad& q, SDL_Texture* t, float alpha, float phase);
    void flush(SDL_Texture* t, SDL_BlendMode mode);

    SDL_Renderer* renderer_;
    PictureCache& pictures_;
    TextRenderer& text_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    float scale_ = 1;
    // The frame last placed: its transforms, target and how many of its items are the world's.
    Mat4 worldToPixels_, uiToPixels_;
    SDL_Rect target_{};
    size_t worldItems_ = 0;
    // The labels on whole pixels placed this frame and the one before, as set.
    struct SetLabel {
        const Object* object;
        std::string text;
        int pixelSize;
        bool bold;
        Label::Align align;
        uint32_t colour;  // as drawn: in its pixels when `tinted`
        bool tinted;
        SDL_Point pixel;
        int width, height;
    };
    std::vector<SetLabel> labelsNow_, labelsBefore_;
    TextRenderer::Fitted lastFitted_;  // of the label placeLabel() set last
    bool warming_ = false;
    // The tints of the small tinted pictures and texts placed this frame and the one before
    // (sorted once the frame is over).
    std::vector<std::pair<const void*, uint32_t>> steadyNow_, steadyBefore_;
    // Partial frames each was redrawn in, unchanged (see noteBeneath()), sorted by object.
    std::vector<std::pair<const Object*, int>> beneath_;
    // The items of the frame placed last, and the canvas they were placed on.
    std::vector<Kept> kept_, keeping_;
    float keptScale_ = 0;
    SDL_Rect keptTarget_{};
    Mat4 keptWorld_, keptUi_;
};

// The effect meshes, exposed for tests: the pieces of a shattered or disintegrating rectangle at
// `progress`, each a triangle of three vertices with texture coordinates and alpha.
struct EffectVertex {
    SDL_FPoint position;  // target pixels
    float u, v;           // texture coordinates (v down)
    float alpha;
};
std::vector<EffectVertex> shatterMesh(const Quad& q, float progress, uint32_t seed);
std::vector<EffectVertex> disintegrateMesh(const Quad& q, float progress, uint32_t seed);
// The moving light band at `phase` (0..1 across the picture): triangles whose alpha is the light.
std::vector<EffectVertex> shineMesh(const Quad& q, float phase);

}  // namespace rt
