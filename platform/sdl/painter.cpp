#include "platform/sdl/painter.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/frame_hash.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/text_renderer.h"

namespace rt {

namespace {

constexpr SDL_Color kMissing{255, 0, 255, 255};     // a picture that could not be found
constexpr float kStone[3] = {0.80f, 0.77f, 0.72f};  // tint of the grey-stone look
// Partial frames that redraw a screen picture, unchanged, before it is drawn from a tinted copy.
constexpr int kBeneathFrames = 30;

Uint8 byte(float v) {
    return static_cast<Uint8>(std::lround(clamp01(v) * 255));
}
SDL_Color toSdl(Color c) {
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}
// As 0xAARRGGBB, the way the picture cache and the text renderer take a tint.
uint32_t packed(SDL_Color c) {
    return static_cast<uint32_t>(c.a) << 24 | static_cast<uint32_t>(c.r) << 16 |
           static_cast<uint32_t>(c.g) << 8 | c.b;
}
float length(SDL_FPoint p) {
    return std::sqrt(p.x * p.x + p.y * p.y);
}

// A number in [0, 1) from the effect's seed and a piece's index: the same pattern every frame.
float noise(uint32_t seed, uint32_t index, uint32_t salt) {
    uint64_t z = (static_cast<uint64_t>(seed) << 32) ^ (index * 0x9E3779B9u) ^ (salt << 24);
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

// A point of the rectangle as an effect vertex.
EffectVertex corner(const Quad& q, float u, float v, float alpha) {
    return {q.at(u, v), u, 1 - v, alpha};
}

SDL_FPoint rotateAbout(SDL_FPoint p, SDL_FPoint c, float angle) {
    const float s = std::sin(angle), k = std::cos(angle);
    const float x = p.x - c.x, y = p.y - c.y;
    return {c.x + x * k - y * s, c.y + x * s + y * k};
}

}  // namespace

float Quad::width() const {
    return length(right);
}
float Quad::height() const {
    return length(up);
}

std::vector<EffectVertex> shatterMesh(const Quad& q, float progress, uint32_t seed) {
    constexpr int kGrid = 3;  // 3 × 3 cells, two shards each
    std::vector<EffectVertex> out;
    const float p = clamp01(progress);
    if (p >= 1) return out;
    SDL_FPoint grid[kGrid + 1][kGrid + 1];
    float gu[kGrid + 1][kGrid + 1], gv[kGrid + 1][kGrid + 1];
    for (int i = 0; i <= kGrid; ++i)
        for (int j = 0; j <= kGrid; ++j) {
            float u = static_cast<float>(i) / kGrid, v = static_cast<float>(j) / kGrid;
            if (i > 0 && i < kGrid) u += (noise(seed, i * 7 + j, 1) - 0.5f) * 0.2f;
            if (j > 0 && j < kGrid) v += (noise(seed, i * 7 + j, 2) - 0.5f) * 0.2f;
            gu[i][j] = u;
            gv[i][j] = v;
            grid[i][j] = q.at(u, v);
        }
    const SDL_FPoint centre = q.at(0.5f, 0.5f);
    const float reach = std::max(q.width(), q.height());
    const float alpha = 1 - p * p;
    uint32_t shard = 0;
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j) {
            const int a[2] = {i, j}, b[2] = {i + 1, j}, c[2] = {i + 1, j + 1}, d[2] = {i, j + 1};
            const bool flip = noise(seed, i * 3 + j, 3) < 0.5f;
            const int* tris[2][3] = {{a, b, flip ? d : c}, {flip ? b : a, c, d}};
            for (auto& tri : tris) {
                SDL_FPoint mid{0, 0};
                for (const int* k : tri) {
                    mid.x += grid[k[0]][k[1]].x / 3;
                    mid.y += grid[k[0]][k[1]].y / 3;
                }
                SDL_FPoint dir{mid.x - centre.x, mid.y - centre.y};
                const float len = std::max(length(dir), 1.0f);
                const float speed = reach * (0.3f + 0.5f * noise(seed, shard, 4));
                const SDL_FPoint move{dir.x / len * speed * p,
                                      dir.y / len * speed * p + reach * 0.9f * p * p};
                const float spin = (noise(seed, shard, 5) - 0.5f) * 5 * p;
                for (const int* k : tri) {
                    const SDL_FPoint r = rotateAbout(grid[k[0]][k[1]], mid, spin);
                    out.push_back(
                        {{r.x + move.x, r.y + move.y}, gu[k[0]][k[1]], 1 - gv[k[0]][k[1]], alpha});
                }
                ++shard;
            }
        }
    return out;
}

std::vector<EffectVertex> disintegrateMesh(const Quad& q, float progress, uint32_t seed) {
    constexpr int kCells = 8;  // 8 × 8 grains that blow away from left to right
    std::vector<EffectVertex> out;
    const float p = clamp01(progress);
    const float w = q.width(), h = q.height();
    const float reach = std::max(w, h);
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j) {
            const uint32_t cell = static_cast<uint32_t>(i * kCells + j);
            const float u0 = static_cast<float>(i) / kCells,
                        u1 = static_cast<float>(i + 1) / kCells;
            const float v0 = static_cast<float>(j) / kCells,
                        v1 = static_cast<float>(j + 1) / kCells;
            const float delay = 0.55f * (u0 + u1) / 2 + 0.15f * noise(seed, cell, 6);
            const float t = clamp01((p - delay) / 0.3f);
            if (t >= 1) continue;
            const float shrink = 1 - 0.5f * t;
            const SDL_FPoint mid = q.at((u0 + u1) / 2, (v0 + v1) / 2);
            const SDL_FPoint move{reach * (0.1f + 0.3f * noise(seed, cell, 7)) * t,
                                  -reach * (0.15f + 0.35f * noise(seed, cell, 8)) * t};
            const float alpha = 1 - t;
            EffectVertex c[4] = {corner(q, u0, v0, alpha), corner(q, u1, v0, alpha),
                                 corner(q, u1, v1, alpha), corner(q, u0, v1, alpha)};
            for (EffectVertex& e : c)
                e.position = {mid.x + (e.position.x - mid.x) * shrink + move.x,
                              mid.y + (e.position.y - mid.y) * shrink + move.y};
            for (int k : {0, 1, 2, 0, 2, 3}) out.push_back(c[k]);
        }
    return out;
}

std::vector<EffectVertex> shineMesh(const Quad& q, float phase) {
    // A slanted band: its centre line is u = centre + slant·(v − ½), its light falls off
    // linearly to nothing at halfWidth either side.
    constexpr float kSlant = -0.4f, kHalfWidth = 0.14f;
    const float travel = 1 + 2 * kHalfWidth + std::abs(kSlant);
    const float centre = -kHalfWidth - std::abs(kSlant) / 2 + clamp01(phase) * travel;
    std::vector<EffectVertex> out;
    for (float side : {-1.0f, 1.0f}) {
        // The half between the centre line and one edge, for v from 0 to 1, cut to 0 ≤ u ≤ 1.
        struct P {
            float u, v, light;
        };
        auto line = [&](float offset, float v) {
            return P{centre + offset + kSlant * (v - 0.5f), v, 1 - std::abs(offset) / kHalfWidth};
        };
        std::vector<P> poly = {line(0, 0), line(side * kHalfWidth, 0), line(side * kHalfWidth, 1),
                               line(0, 1)};
        for (float bound : {0.0f, 1.0f}) {
            std::vector<P> cut;
            const bool keepAbove = bound == 0;
            for (size_t k = 0; k < poly.size(); ++k) {
                const P a = poly[k], b = poly[(k + 1) % poly.size()];
                const bool ina = keepAbove ? a.u >= bound : a.u <= bound;
                const bool inb = keepAbove ? b.u >= bound : b.u <= bound;
                if (ina) cut.push_back(a);
                if (ina != inb) {
                    const float t = (bound - a.u) / (b.u - a.u);
                    cut.push_back(
                        {bound, a.v + (b.v - a.v) * t, a.light + (b.light - a.light) * t});
                }
            }
            poly = std::move(cut);
        }
        for (size_t k = 1; k + 1 < poly.size(); ++k)
            for (const P& p : {poly[0], poly[k], poly[k + 1]})
                out.push_back(corner(q, p.u, p.v, p.light));
    }
    return out;
}

void Painter::flush(SDL_Texture* t, SDL_BlendMode mode) {
    if (vertices_.empty()) return;
    if (t) {
        SDL_SetTextureBlendMode(t, mode);
        SDL_SetTextureColorMod(t, 255, 255, 255);  // the vertices carry the colour
        SDL_SetTextureAlphaMod(t, 255);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    SDL_RenderGeometry(renderer_, t, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.empty() ? nullptr : indices_.data(),
                       static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

bool Quad::axisAligned(PictureCache::Turn* turn) const {
    constexpr float kEps = 1e-3f;
    PictureCache::Turn t;
    if (std::abs(right.y) < kEps && std::abs(up.x) < kEps) {
        t.mirrorX = right.x < 0;
        t.mirrorY = up.y > 0;
    } else if (std::abs(right.x) < kEps && std::abs(up.y) < kEps) {
        // Turned a quarter clockwise on screen: the picture's x points down, its y left.
        t.quarter = true;
        t.mirrorX = right.y < 0;
        t.mirrorY = up.x < 0;
    } else {
        return false;
    }
    if (turn) *turn = t;
    return true;
}

bool Painter::copy(const Quad& q, SDL_Texture* t, SDL_Color c, SDL_BlendMode mode, bool laid) {
    // Upright, mirrored or turned by a quarter: a plain (flipped, rotated) copy, which the
    // software renderer blits far faster than it fills triangles; a picture already laid the
    // way it lies on screen is a straight copy, faster still.
    PictureCache::Turn turn;
    if (!q.axisAligned(&turn)) return false;
    const bool upright = !turn.quarter;
    const SDL_FPoint centre = q.at(0.5f, 0.5f);
    int tw = 0, th = 0;
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    if (t && laid) {
        const float dx = std::abs(upright ? q.right.x : q.up.x);
        const float dy = std::abs(upright ? q.up.y : q.right.y);
        SDL_FRect dst{centre.x - dx / 2, centre.y - dy / 2, dx, dy};
        if (std::abs(tw - dx) < 1 && std::abs(th - dy) < 1) {
            // As large as the texture: whole pixels, so it is copied without scaling.
            dst = {std::round(centre.x - static_cast<float>(tw) / 2),
                   std::round(centre.y - static_cast<float>(th) / 2), static_cast<float>(tw),
                   static_cast<float>(th)};
        }
        SDL_SetTextureBlendMode(t, mode);
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        SDL_RenderCopyF(renderer_, t, nullptr, &dst);
        return true;
    }
    // The rectangle before the turn: texture x along `right`, texture y (down) against `up`.
    float w = q.width(), h = q.height();
    if (t && std::abs(tw - w) < 1 && std::abs(th - h) < 1) {
        // As large as the texture: whole pixels, so it is copied without scaling.
        w = static_cast<float>(tw);
        h = static_cast<float>(th);
    }
    SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    if (t && w == static_cast<float>(tw) && h == static_cast<float>(th)) {
        const float dx = upright ? w : h, dy = upright ? h : w;  // the footprint on screen
        dst.x = std::round(centre.x - dx / 2) + (dx - w) / 2;
        dst.y = std::round(centre.y - dy / 2) + (dy - h) / 2;
    }
    int flip = SDL_FLIP_NONE;
    double angle = 0;
    if (turn.mirrorX) flip |= SDL_FLIP_HORIZONTAL;
    if (turn.mirrorY) flip |= SDL_FLIP_VERTICAL;
    if (turn.quarter) angle = 90;  // clockwise on screen
    if (!t) {
        const SDL_FRect r = upright ? dst : SDL_FRect{centre.x - h / 2, centre.y - w / 2, h, w};
        // An opaque colour blended gives the colour itself: filled plainly, which the software
        // renderer does several times faster (the splash's full-screen backdrop).
        const bool plain = mode == SDL_BLENDMODE_BLEND && c.a == 255;
        SDL_SetRenderDrawBlendMode(renderer_, plain ? SDL_BLENDMODE_NONE : mode);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &r);
        return true;
    }
    SDL_SetTextureBlendMode(t, mode);
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_RenderCopyExF(renderer_, t, nullptr, &dst, angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    return true;
}

void Painter::quad(const Quad& q, SDL_Texture* t, SDL_Color c, SDL_BlendMode mode, bool laid) {
    if (copy(q, t, c, mode, laid)) return;
    // Four triangles about the centre: SDL takes two triangles forming a rectangle for an
    // upright copy and would lose the turn.
    const float uv[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}};
    for (const auto& k : uv) vertices_.push_back({q.at(k[0], k[1]), c, {k[0], 1 - k[1]}});
    for (int i : {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4}) indices_.push_back(i);
    flush(t, mode);
}

void Painter::shatter(const Quad& q, SDL_Texture* t, SDL_Color c, float progress, uint32_t seed) {
    for (const EffectVertex& e : shatterMesh(q, progress, seed))
        vertices_.push_back(
            {e.position, {c.r, c.g, c.b, static_cast<Uint8>(c.a * e.alpha)}, {e.u, e.v}});
    flush(t, SDL_BLENDMODE_BLEND);
}

void Painter::disintegrate(const Quad& q, SDL_Texture* t, SDL_Color c, float progress,
                           uint32_t seed) {
    for (const EffectVertex& e : disintegrateMesh(q, progress, seed))
        vertices_.push_back(
            {e.position, {c.r, c.g, c.b, static_cast<Uint8>(c.a * e.alpha)}, {e.u, e.v}});
    flush(t, SDL_BLENDMODE_BLEND);
}

void Painter::shine(const Quad& q, SDL_Texture* t, float alpha, float phase) {
    // White light added where the band passes, inside the picture's shape (its silhouette).
    for (const EffectVertex& e : shineMesh(q, phase)) {
        const Uint8 light = byte(e.alpha * 0.8f * alpha);
        vertices_.push_back({e.position, {255, 255, 255, light}, {e.u, e.v}});
    }
    flush(t, SDL_BLENDMODE_ADD);
}

void Painter::drawPicture(const PlacedItem& placed, double time) {
    static const ImageEffect kNone;
    const DrawItem& item = *placed.item;
    const Quad& q = placed.quad;
    const ImageEffect& fx = item.effect ? *item.effect : kNone;
    Color c = item.color;
    c.a *= clamp01(fx.greyStoneOpacity);
    if (c.a <= 0) return;

    SDL_Texture* colour = nullptr;
    bool opaque = false;
    const bool laid = placed.laid;
    const PictureCache::Turn turn = laid ? placed.turn : PictureCache::Turn{};
    const bool plain = !item.picture || item.picture->empty();
    if (!plain) {
        if (!placed.picture.texture) {
            quad(q, nullptr, kMissing, SDL_BLENDMODE_BLEND);
            return;
        }
        colour = placed.greyOnly ? nullptr : placed.picture.texture;
        opaque = placed.picture.opaque;
    }

    // Grey looks are a grey copy of the picture laid over it; a plain rectangle just turns grey.
    const float grey = clamp01(fx.greyScale), stone = clamp01(fx.greyStone);
    SDL_Texture* greyTexture = nullptr;
    if (placed.greyOnly)
        greyTexture = placed.picture.texture;
    else if (!plain && (grey > 0 || stone > 0))
        greyTexture =
            pictures_.get(*item.picture, q.width(), q.height(), PictureCache::Look::Grey, turn)
                .texture;
    const bool greyLayers = plain || greyTexture;
    const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    auto greyColour = [&](const float* tint, float alpha) {
        const float l = plain ? luma : 1;
        Color g{l * tint[0], l * tint[1], l * tint[2], alpha};
        if (!plain) g = g * Color{c.r, c.g, c.b, 1};
        return toSdl(g);
    };

    // The colour, grey and stone layers mix as (1-g)(1-s) : g(1-s) : s under the item's opacity;
    // each is laid over the ones before, so its alpha is its share of what is still uncovered.
    float aStone = 0, aGrey = 0, aColour = c.a;
    if (greyLayers) {
        aStone = c.a * stone;
        aGrey = aStone < 1 ? c.a * grey * (1 - stone) / (1 - aStone) : 0;
        const float left = (1 - aStone) * (1 - aGrey);
        aColour = left > 0 ? c.a * (1 - grey) * (1 - stone) / left : 0;
    }
    auto layer = [&](SDL_Texture* t, SDL_Color col, bool solid = false) {
        if (col.a == 0) return;
        if (fx.shatter > 0) {
            SDL_Color faded = col;
            faded.a = static_cast<Uint8>(col.a * (1 - clamp01(fx.disintegrate)));
            shatter(q, t, faded, fx.shatter, fx.seed);
        } else if (fx.disintegrate > 0) {
            disintegrate(q, t, col, fx.disintegrate, fx.seed);
        } else {
            // An opaque picture drawn opaque covers what is below: no blending needed.
            quad(q, t, col, solid && col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND,
                 laid && t);
        }
    };
    static constexpr float kWhite[3] = {1, 1, 1};
    // A tinted copy carries the item's colour and opacity in its pixels.
    layer(colour, placed.tinted ? SDL_Color{255, 255, 255, 255} : toSdl({c.r, c.g, c.b, aColour}),
          opaque);
    // A tint above 1 brightens the picture: what lies above 1 is added on top of it.
    const Color over{std::max(0.0f, c.r - 1), std::max(0.0f, c.g - 1), std::max(0.0f, c.b - 1),
                     aColour};
    if (colour && (over.r > 0 || over.g > 0 || over.b > 0) && fx.shatter <= 0 &&
        fx.disintegrate <= 0)
        quad(q, colour, toSdl(over), SDL_BLENDMODE_ADD, laid);
    if (greyLayers) {
        layer(greyTexture, greyColour(kWhite, aGrey));
        layer(greyTexture, greyColour(kStone, aStone));
    }
    if (fx.shine && fx.shatter <= 0 && fx.disintegrate <= 0) {
        SDL_Texture* light = nullptr;
        if (!plain)
            light =
                pictures_.get(*item.picture, q.width(), q.height(), PictureCache::Look::Silhouette)
                    .texture;
        const double passes = time * std::max(fx.shineSpeed, 0.0f);
        if (plain || light) shine(q, light, c.a, static_cast<float>(passes - std::floor(passes)));
    }
}

bool Painter::covers(const PlacedItem& p, const SDL_Rect& area) const {
    const DrawItem& d = *p.item;
    if (d.kind == DrawItem::Kind::Label || d.color.a < 1) return false;
    if (d.effect && (d.effect->any() || d.effect->greyStoneOpacity < 1)) return false;
    const Quad& q = p.quad;
    constexpr float kEps = 1e-3f;
    if (std::abs(q.right.y) > kEps || std::abs(q.up.x) > kEps) return false;  // turned
    const float x0 = std::min(q.origin.x, q.origin.x + q.right.x);
    const float x1 = std::max(q.origin.x, q.origin.x + q.right.x);
    const float y0 = std::min(q.origin.y, q.origin.y + q.up.y);
    const float y1 = std::max(q.origin.y, q.origin.y + q.up.y);
    // A full-screen item's edges land within rounding of the target's (647.99994 for 648).
    constexpr float kEdge = 0.01f;
    if (x0 > static_cast<float>(area.x) + kEdge || y0 > static_cast<float>(area.y) + kEdge ||
        x1 < static_cast<float>(area.x + area.w) - kEdge ||
        y1 < static_cast<float>(area.y + area.h) - kEdge)
        return false;
    if (!d.picture || d.picture->empty()) return true;
    return p.picture.texture && p.picture.opaque;
}

Painter::SetText Painter::setText(const DrawItem& item) {
    // Text is set at the size it is seen, except while it is being scaled: then at a size step,
    // so a scale animation does not set the text anew every frame.
    const Vec3 ax = item.transform.vector({1, 0, 0});
    const float seen = std::sqrt(ax.x * ax.x + ax.y * ax.y);
    float px = item.fontSize * scale_ * seen;
    if (std::abs(seen - 1) > 0.01f) px = static_cast<float>(PictureCache::sizeStep(px, 1024));
    const int pixelSize = std::max(1, static_cast<int>(std::lround(px)));
    const float k = static_cast<float>(pixelSize) / std::max(item.fontSize, 1e-3f);
    // Fitted to the label's rectangle as it is seen.
    const int boxW = static_cast<int>(std::floor(item.size.x * k + 0.5f));
    const int boxH = static_cast<int>(std::floor(item.size.y * k + 0.5f));
    return {text_.fit(*item.text, pixelSize, item.bold, boxW, boxH), k};
}

// The text's box in the label's own units, aligned in the label's rectangle.
Backend::InkBox Painter::textBox(const DrawItem& item, float k, int width, int height) {
    const float tw = static_cast<float>(width) / k, th = static_cast<float>(height) / k;
    const float left = item.align == Label::Align::Left    ? -item.size.x / 2
                       : item.align == Label::Align::Right ? item.size.x / 2 - tw
                                                           : -tw / 2;
    return {left, -th / 2, tw, th};
}

void Painter::placeLabel(PlacedItem& p, const Mat4& toPixels) {
    const DrawItem& item = *p.item;
    if (!item.text || item.text->empty() || item.color.a <= 0) return;
    const SetText set = setText(item);
    lastFitted_ = set.fitted;
    // Text in a colour that stays (a running clock) is set in that colour, as a picture is
    // tinted (see tintIn); labels and pictures of one object are told apart in the key.
    const SDL_Color colour = toSdl(item.color);
    p.tinted = item.color.r <= 1 && item.color.g <= 1 && item.color.b <= 1 &&
               packed(colour) != 0xffffffffu &&
               steadyTint(reinterpret_cast<const char*>(item.object) + 1, colour);
    const TextRenderer::Text t = text_.get(set.fitted.text, set.fitted.pixelSize, item.bold,
                                           item.align, p.tinted ? packed(colour) : 0xffffffffu);
    if (!t.texture) return;
    const Backend::InkBox box = textBox(item, set.pixelsPerUnit, t.width, t.height);
    const Mat4 m = toPixels * item.transform;
    const Vec3 o = m.point({box.x, box.y, 0}), r = m.point({box.x + box.w, box.y, 0}),
               u = m.point({box.x, box.y + box.h, 0});
    p.quad = {{o.x, o.y}, {r.x - o.x, r.y - o.y}, {u.x - o.x, u.y - o.y}};
    p.picture = {t.texture, t.width, t.height, false};
    const Vec3 ax3 = item.transform.vector({1, 0, 0});
    const float seen = std::sqrt(ax3.x * ax3.x + ax3.y * ax3.y);
    if (std::abs(seen - 1) <= 0.01f && p.quad.axisAligned()) {
        // Not being scaled: the text keeps the pixel size it was set at (the rounding of the
        // font size would stretch it by a fraction of a pixel), about the same anchor.
        const float ax = item.align == Label::Align::Left    ? 0
                         : item.align == Label::Align::Right ? 1
                                                             : 0.5f;
        const SDL_FPoint anchor = p.quad.at(ax, 0.5f);
        const float sx = static_cast<float>(t.width) / std::max(p.quad.width(), 1e-3f);
        const float sy = static_cast<float>(t.height) / std::max(p.quad.height(), 1e-3f);
        const SDL_FPoint right{p.quad.right.x * sx, p.quad.right.y * sx};
        const SDL_FPoint up{p.quad.up.x * sy, p.quad.up.y * sy};
        p.quad = {{anchor.x - ax * right.x - 0.5f * up.x, anchor.y - ax * right.y - 0.5f * up.y},
                  right,
                  up};
    }
}

std::optional<Backend::InkBox> Painter::labelInk(const DrawItem& item, float scale) {
    if (!item.text || item.text->empty()) return std::nullopt;
    scale_ = scale;
    const SetText set = setText(item);
    SDL_Surface* s = text_.render(set.fitted.text, set.fitted.pixelSize, item.bold, item.align);
    if (!s) return std::nullopt;
    // The rows and columns where any glyph covers a pixel.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                          static_cast<ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    SDL_UnlockSurface(s);
    const int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    if (x1 < 0) return std::nullopt;
    const float k = set.pixelsPerUnit;
    const Backend::InkBox box = textBox(item, k, w, h);
    // Surface rows run down from the box's top.
    return Backend::InkBox{
        box.x + static_cast<float>(x0) / k, box.y + box.h - static_cast<float>(y1 + 1) / k,
        static_cast<float>(x1 + 1 - x0) / k, static_cast<float>(y1 + 1 - y0) / k};
}

namespace {

// The pixels a quad may touch: its corners' box, a pixel wider for rounding and filtering.
SDL_Rect boundsOf(const Quad& q) {
    const SDL_FPoint c[4] = {q.at(0, 0), q.at(1, 0), q.at(0, 1), q.at(1, 1)};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const SDL_FPoint& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    constexpr float kLimit = 1 << 20;  // far off screen: kept in int range
    auto lo = [&](float v) {
        return static_cast<int>(std::floor(std::clamp(v, -kLimit, kLimit))) - 1;
    };
    auto hi = [&](float v) {
        return static_cast<int>(std::ceil(std::clamp(v, -kLimit, kLimit))) + 1;
    };
    return {lo(x0), lo(y0), hi(x1) - lo(x0), hi(y1) - lo(y0)};
}

// A picture drawn at its texture's own size is copied to whole pixels (see Painter::copy):
// its quad is moved there, so the print says which pixels it covers, not where between them
// its object lies.
constexpr uint64_t kUnseen = 0x5EE7AB1E0000001ull;

bool snapToPixels(PlacedItem& p) {
    PictureCache::Turn turn;
    if (!p.picture.texture || !p.quad.axisAligned(&turn)) return false;
    const ImageEffect* fx = p.item->effect;
    if (fx && (fx->shatter > 0 || fx->disintegrate > 0)) return false;
    // The texture's footprint on screen: laid pictures are already turned.
    const bool across = turn.quarter && !p.laid;
    const float tw = static_cast<float>(across ? p.picture.height : p.picture.width);
    const float th = static_cast<float>(across ? p.picture.width : p.picture.height);
    const float fw = std::abs(p.quad.right.x) + std::abs(p.quad.up.x);
    const float fh = std::abs(p.quad.right.y) + std::abs(p.quad.up.y);
    if (std::abs(tw - fw) >= 1 || std::abs(th - fh) >= 1) return false;
    const SDL_FPoint c = p.quad.at(0.5f, 0.5f);
    const float left = std::round(c.x - tw / 2), top = std::round(c.y - th / 2);
    p.quad.origin.x += left - (c.x - tw / 2);
    p.quad.origin.y += top - (c.y - th / 2);
    p.pixel = {static_cast<int>(left), static_cast<int>(top)};
    p.corner = {c.x - tw / 2, c.y - th / 2};
    // A picture laid as it lies is copied pixel for pixel: it touches its own pixels, none
    // beside them, so a drifting bubble redraws no border around itself.
    p.bounds = p.laid ? SDL_Rect{p.pixel.x, p.pixel.y, static_cast<int>(tw), static_cast<int>(th)}
                      : boundsOf(p.quad);
    p.onPixels = true;
    return true;
}

}  // namespace

void Painter::place(const DrawList& list, float scale, std::vector<PlacedItem>& out,
                    const std::vector<uint64_t>* shapes, bool together) {
    scale_ = scale;
    // Logical screen (origin bottom left, y up) to target pixels (origin top left, y down).
    Mat4 screenToPixels;
    screenToPixels.m[0] = scale;
    screenToPixels.m[5] = -scale;
    screenToPixels.m[13] = list.screenHeight * scale;
    const float ppu = list.pixelsPerUnit;
    const Mat4 worldToScreen = Mat4::trs({list.screenWidth / 2 - list.cameraPosition.x * ppu,
                                          list.screenHeight / 2 - list.cameraPosition.y * ppu, 0},
                                         {}, {ppu, ppu, 1});
    const Mat4 uiToScreen = Mat4::translation({list.screenWidth / 2, list.screenHeight / 2, 0});
    worldToPixels_ = screenToPixels * worldToScreen;
    uiToPixels_ = screenToPixels * uiToScreen;
    // The canvas in whole pixels; 900.00006 is 900 pixels, rounding aside.
    target_ = {0, 0, static_cast<int>(std::ceil(list.screenWidth * scale - 0.01f)),
               static_cast<int>(std::ceil(list.screenHeight * scale - 0.01f))};
    worldItems_ = list.world.size();

    // From the top down: under an opaque item that hides the whole canvas (the splash, a fade
    // cover) nothing is seen, so nothing there is rasterised or set (see warm()).
    const size_t count = list.world.size() + list.ui.size();
    out.assign(count, PlacedItem{});
    // Sorted for looking up; vectors kept from frame to frame, so no item costs an allocation.
    std::swap(steadyBefore_, steadyNow_);
    steadyNow_.clear();
    std::swap(labelsBefore_, labelsNow_);
    labelsNow_.clear();
    std::sort(steadyBefore_.begin(), steadyBefore_.end());
    // The items placed before can be placed again as they were when nothing they show changed
    // and neither did the canvas.
    const bool sameCanvas =
        kept_.size() == count && keptScale_ == scale && SDL_RectEquals(&keptTarget_, &target_) &&
        std::equal(std::begin(worldToPixels_.m), std::end(worldToPixels_.m),
                   std::begin(keptWorld_.m)) &&
        std::equal(std::begin(uiToPixels_.m), std::end(uiToPixels_.m), std::begin(keptUi_.m));
    auto placeAll = [&] {
        keeping_.assign(count, Kept{});
        bool covered = false;
        for (size_t i = count; i-- > 0;) {
            PlacedItem& p = out[i];
            p = PlacedItem{};
            p.item = i < worldItems_ ? &list.world[i] : &list.ui[i - worldItems_];
            if (covered) {
                p.hidden = true;
                p.print = p.shape = kUnseen;
                p.onPixels = true;
                continue;
            }
            const uint64_t shape =
                shapes && shapes->size() == count ? (*shapes)[i] : shapeHash(*p.item);
            Kept& keep = keeping_[i];
            keep.object = p.item->object;
            keep.hash = placedHash(shape, *p.item);
            if (!(sameCanvas && placeAgain(p, kept_[i], keep)))
                placeItem(p, i < worldItems_ ? worldToPixels_ : uiToPixels_, shape, &keep.found);
            covered = p.print != kUnseen && covers(p, target_);
        }
    };
    // The pictures this frame shows for the first time are made side by side, a few megabytes
    // at a time, and the frame is placed again with them.
    pictures_.gather(together);
    placeAll();
    while (together && pictures_.makeGathered()) {
        steadyNow_.clear();
        labelsNow_.clear();
        pictures_.gather(true);
        placeAll();
    }
    pictures_.gather(false);
    for (size_t i = 0; i < count; ++i) keeping_[i].placed = out[i];
    std::swap(kept_, keeping_);
    keptScale_ = scale;
    keptTarget_ = target_;
    keptWorld_ = worldToPixels_;
    keptUi_ = uiToPixels_;
}

bool Painter::placeAgain(PlacedItem& p, const Kept& before, Kept& now) {
    // Pictures only (a label's text is set afresh), placed in full before, with nothing that
    // moves by itself.
    const DrawItem& d = *p.item;
    const PlacedItem& was = before.placed;
    if (d.kind == DrawItem::Kind::Label || before.object != now.object || before.hash != now.hash ||
        was.hidden || !before.found.source || (d.effect && d.effect->any()))
        return false;
    PlacedItem again = was;
    again.item = &d;
    // A tint held for a second frame is drawn from a tinted copy from then on (see tintIn()).
    if (wantsTint(again) != was.tinted || !pictures_.again(before.found)) return false;
    p = again;
    p.changed = {};
    now.found = before.found;
    return true;
}

void Painter::warm(const std::vector<PlacedItem>& items) {
    warming_ = true;  // made, not shown
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].hidden) continue;
        PlacedItem p{items[i].item, {}};
        placeItem(p, i < worldItems_ ? worldToPixels_ : uiToPixels_, shapeHash(*p.item), nullptr);
    }
    warming_ = false;
}

void Painter::narrowLabel(PlacedItem& p) {
    const DrawItem& d = *p.item;
    const TextRenderer::Fitted& set = lastFitted_;
    // Upright and unmirrored: the text's columns are the target's, left to right.
    if (!p.onPixels || !p.picture.texture || p.quad.right.x <= 0 || p.quad.up.y >= 0) return;
    const SetLabel now{
        d.object, set.text, set.pixelSize,   d.bold,          d.align, packed(toSdl(d.color)),
        p.tinted, p.pixel,  p.picture.width, p.picture.height};
    const auto before = std::find_if(labelsBefore_.begin(), labelsBefore_.end(),
                                     [&](const SetLabel& l) { return l.object == d.object; });
    if (before != labelsBefore_.end() && before->text != now.text &&
        before->pixelSize == now.pixelSize && before->bold == now.bold &&
        before->align == now.align && before->colour == now.colour &&
        before->tinted == now.tinted && before->pixel.x == now.pixel.x &&
        before->pixel.y == now.pixel.y && before->width == now.width &&
        before->height == now.height)
        if (const auto columns =
                text_.changedColumns(before->text, now.text, now.pixelSize, now.bold, now.align);
            columns && columns->second > columns->first) {
            // A pixel either side for the rounding of the copy.
            const SDL_Rect strip{p.pixel.x + columns->first - 1, p.bounds.y,
                                 columns->second - columns->first + 2, p.bounds.h};
            if (!SDL_IntersectRect(&strip, &p.bounds, &p.changed)) p.changed = {};
        }
    labelsNow_.push_back(now);
}

bool Painter::steadyTint(const void* key, SDL_Color tint) {
    const std::pair<const void*, uint32_t> now{key, packed(tint)};
    steadyNow_.push_back(now);
    return std::binary_search(steadyBefore_.begin(), steadyBefore_.end(), now);
}

void Painter::tintIn(PlacedItem& p, PictureCache::Found* found) {
    // A small picture drawn in a colour or seen through at an opacity that stays (a tile in its
    // group's colour, a bubble) is drawn from a copy with that colour and opacity in its
    // pixels: the software renderer copies or blends a plain picture several times faster than
    // one it must tint as well. Only from its second frame in that colour, so a fade does not
    // make a copy for every step; the picture as it is then goes from the cache.
    // Only the world's sprites (what drifts, and the board under it) and the screen's pictures
    // that drifts pass over (see noteBeneath()): a copy of each of a screen's tinted buttons
    // would cost more memory than the frames it saves are worth.
    if (!wantsTint(p)) return;
    const PictureCache::Picture tinted =
        pictures_.get(*p.item->picture, p.quad.width(), p.quad.height(), PictureCache::Look::Colour,
                      p.turn, packed(toSdl(p.item->color)), found);
    if (!tinted.texture) return;
    p.picture = tinted;
    p.tinted = true;
}

void Painter::noteBeneath(const Object* object) {
    const auto at = std::lower_bound(beneath_.begin(), beneath_.end(), std::pair{object, 0});
    if (at != beneath_.end() && at->first == object)
        at->second = std::min(at->second + 1, kBeneathFrames);
    else
        beneath_.insert(at, {object, 1});
}

bool Painter::wantsTint(const PlacedItem& p) {
    constexpr float kMostSpritePixels = 160 * 160;
    constexpr float kMostBeneathPixels = 320 * 320;  // a title's mode button
    const DrawItem& d = *p.item;
    const ImageEffect* fx = d.effect;
    const Color c = d.color;
    const bool sprite = d.kind == DrawItem::Kind::Sprite;
    bool beneath = false;
    if (d.kind == DrawItem::Kind::Image && !beneath_.empty()) {
        const auto at = std::lower_bound(beneath_.begin(), beneath_.end(), std::pair{d.object, 0});
        beneath = at != beneath_.end() && at->first == d.object && at->second >= kBeneathFrames;
    }
    if (!(sprite || beneath) || !p.laid || p.greyOnly ||
        p.quad.width() * p.quad.height() > (sprite ? kMostSpritePixels : kMostBeneathPixels) ||
        c.r > 1 || c.g > 1 || c.b > 1 || (fx && (fx->any() || fx->greyStoneOpacity < 1)))
        return false;
    const SDL_Color tint = toSdl(c);
    return tint.a != 0 && packed(tint) != 0xffffffffu && steadyTint(d.object, tint);
}

void Painter::placeItem(PlacedItem& p, const Mat4& toPixels, uint64_t shape,
                        PictureCache::Found* found) {
    const DrawItem& d = *p.item;
    if (d.kind == DrawItem::Kind::Label) {
        placeLabel(p, toPixels);
    } else {
        const Mat4 m = toPixels * d.transform;
        const float hx = d.size.x / 2, hy = d.size.y / 2;
        const Vec3 o = m.point({-hx, -hy, 0}), r = m.point({hx, -hy, 0}), u = m.point({-hx, hy, 0});
        p.quad = {{o.x, o.y}, {r.x - o.x, r.y - o.y}, {u.x - o.x, u.y - o.y}};
    }
    const ImageEffect* fx = d.effect;
    const bool flies = fx && (fx->shatter > 0 || fx->disintegrate > 0);
    p.bounds = flies ? target_ : boundsOf(p.quad);
    // Only what can be seen fetches its picture: nothing is made for a hidden item.
    const float alpha = d.color.a * (fx ? clamp01(fx->greyStoneOpacity) : 1);
    if (d.kind != DrawItem::Kind::Label && d.picture && !d.picture->empty() && alpha > 0 &&
        SDL_HasIntersection(&p.bounds, &target_)) {
        // Pieces that fly apart are cut from the picture as it is; anything else is kept the way
        // it lies, so it is copied straight.
        p.laid = !flies && p.quad.axisAligned(&p.turn);
        // A picture whose grey or stone look hides its colour whole (a page not yet cleared)
        // is drawn from its grey copy alone: no colour copy is kept while it cannot be seen.
        p.greyOnly = fx && (clamp01(fx->greyScale) >= 1 || clamp01(fx->greyStone) >= 1);
        tintIn(p, found);
        if (!p.tinted)
            p.picture = pictures_.get(
                *d.picture, p.quad.width(), p.quad.height(),
                p.greyOnly ? PictureCache::Look::Grey : PictureCache::Look::Colour,
                p.laid ? p.turn : PictureCache::Turn{}, PictureCache::kUntinted, found);
    }
    const uint64_t texture = reinterpret_cast<uintptr_t>(p.picture.texture);
    const uint64_t look =
        (texture * 0x9E3779B97F4A7C15ull) ^
        (static_cast<uint64_t>(p.picture.width) << 32 ^ static_cast<uint64_t>(p.picture.height)) *
            1099511628211ull;
    if (d.color.a <= 0 || !SDL_HasIntersection(&p.bounds, &target_)) {
        // Out of sight leaves no pixels, wherever it lies (a whale swimming off screen).
        p.bounds = {0, 0, 0, 0};
        p.print = p.shape = kUnseen;
        p.onPixels = true;
    } else if (snapToPixels(p)) {
        p.shape = shape ^ look;  // the place is in `pixel`
        p.print = p.shape ^ (static_cast<uint64_t>(static_cast<uint32_t>(p.pixel.x)) << 32 |
                             static_cast<uint32_t>(p.pixel.y)) *
                                0xC2B2AE3D27D4EB4Full;
        if (d.kind == DrawItem::Kind::Label && !warming_) narrowLabel(p);
    } else {
        p.print = p.shape = placedHash(shape, d) ^ look;
    }
}

void Painter::draw(const DrawList& list, const std::vector<PlacedItem>& items, const SDL_Rect& area,
                   double time) {
    SDL_RenderSetClipRect(renderer_, &area);
    // Everything below the topmost opaque picture that hides the whole area (the backdrop, a
    // fade cover, a full-screen panel) is hidden: drawing starts there, and the background
    // colour is laid only where no such picture does. (The software renderer fills with
    // stores that bypass the cache, so a needless fill also slows every blend over it.)
    size_t first = 0;
    bool covered = false;
    for (size_t i = items.size(); i-- > 0;)
        if (SDL_HasIntersection(&items[i].bounds, &area) && covers(items[i], area)) {
            first = i;
            covered = true;
            break;
        }
    if (!covered) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, byte(list.background.r), byte(list.background.g),
                               byte(list.background.b), 255);
        SDL_RenderFillRect(renderer_, &area);
    }
    for (size_t i = first; i < items.size(); ++i) {
        const PlacedItem& p = items[i];
        if (!SDL_HasIntersection(&p.bounds, &area)) continue;
        if (p.item->kind == DrawItem::Kind::Label) {
            if (p.picture.texture)
                quad(p.quad, p.picture.texture,
                     p.tinted ? SDL_Color{255, 255, 255, 255} : toSdl(p.item->color),
                     SDL_BLENDMODE_BLEND);
        } else {
            drawPicture(p, time);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

bool Painter::draw(const DrawList& list, float scale, double time) {
    std::vector<PlacedItem> items;
    place(list, scale, items);
    draw(list, items,
         {0, 0, static_cast<int>(std::ceil(list.screenWidth * scale)),
          static_cast<int>(std::ceil(list.screenHeight * scale))},
         time);
    return animates(list);
}

void Painter::drawText(const std::string& text, int pixelSize, SDL_FPoint at, SDL_Color color) {
    const TextRenderer::Text t = text_.get(text, pixelSize, false, Label::Align::Left);
    if (!t.texture) return;
    const float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
    quad({{at.x, at.y + h}, {w, 0}, {0, -h}}, t.texture, color, SDL_BLENDMODE_BLEND);
}

void Painter::drawTexture(SDL_Texture* texture, const SDL_FRect& r) {
    quad({{r.x, r.y + r.h}, {r.w, 0}, {0, -r.h}}, texture, {255, 255, 255, 255},
         SDL_BLENDMODE_BLEND);
}

void Painter::fillRect(const SDL_FRect& r, SDL_Color color) {
    quad({{r.x, r.y + r.h}, {r.w, 0}, {0, -r.h}}, nullptr, color, SDL_BLENDMODE_BLEND);
}

}  // namespace rt
