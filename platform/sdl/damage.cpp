/*
 * Compares two frames, each given as a list of item records in drawing order, and turns their
 * differences into a short list of rectangles. changedAreas() gathers the old and new bounds of
 * items that differ, clipped to the target, and merge() joins them until no two overlap, which is
 * what lets pixelsOf() simply add up areas. onlySmallSteps() asks of the same kind of lists
 * whether the difference is just a slight shift, and untilNextPixel() extends the motion between
 * two placements to foresee the next visible step. Nothing is kept between calls: both frames come
 * in as arguments.
 */
#include "platform/sdl/damage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace rt {

namespace {

long long area(const SDL_Rect& r) {
    // Widened before multiplying, so that a large rectangle does not overflow int.
    return static_cast<long long>(r.w) * r.h;
}

// Merges areas that overlap, or that waste little when drawn as one, until none do.
void merge(std::vector<SDL_Rect>& rects) {
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size() && !merged; ++j) {
                SDL_Rect u;
                SDL_UnionRect(&rects[i], &rects[j], &u);
                // Two 10x10 areas side by side do not intersect, but their union of 200 pixels
                // equals their sum, so they join; with a one-pixel gap the union is 210 and they
                // stay apart.
                if (SDL_HasIntersection(&rects[i], &rects[j]) ||
                    area(u) <= area(rects[i]) + area(rects[j])) {
                    rects[i] = u;
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    // Ends both inner loops, since the erase shifted the indexes and the grown
                    // area may now reach ones already passed.
                    merged = true;
                }
            }
    }
}

}  // namespace

long long pixelsOf(const std::vector<SDL_Rect>& areas) {
    long long n = 0;
    for (const SDL_Rect& r : areas) n += area(r);
    return n;
}

std::vector<SDL_Rect> changedAreas(const std::vector<ItemPrint>& before,
                                   const std::vector<ItemPrint>& now, const SDL_Rect& target,
                                   size_t most) {
    std::vector<SDL_Rect> rects;
    auto add = [&](const SDL_Rect& r) {
        SDL_Rect in;
        // The intersection is false when empty, so items off the target or without bounds add
        // nothing.
        if (SDL_IntersectRect(&r, &target, &in)) rects.push_back(in);
    };
    auto same = [](const ItemPrint& a, const ItemPrint& b) {
        // An animated item never counts as the same, even when its print is equal.
        return a.print == b.print && !a.animated && !b.animated;
    };
    if (before.size() == now.size()) {
        // Item by item: where two items of one place in the order differ, both their pixels.
        for (size_t i = 0; i < now.size(); ++i) {
            if (same(before[i], now[i])) continue;
            const SDL_Rect &was = before[i].bounds, &is = now[i].bounds;
            // The narrower area holds only if the item kept its bounds and neither print is
            // animated; otherwise the old pixels must be uncovered and the new ones drawn.
            if (now[i].changed.w > 0 && !before[i].animated && !now[i].animated && was.x == is.x &&
                was.y == is.y && was.w == is.w && was.h == is.h) {
                add(now[i].changed);
            } else {
                add(was);
                add(is);
            }
        }
    } else {
        // Items came or went: what lies between the unchanged first and last items.
        size_t head = 0;
        const size_t shorter = std::min(before.size(), now.size());
        while (head < shorter && same(before[head], now[head])) ++head;
        size_t tail = 0;
        // Stopping at `shorter - head` keeps an item from being counted at both ends. Going from A
        // A to A A A, head takes 2 and tail 0, so only the third A is added.
        while (tail < shorter - head &&
               same(before[before.size() - 1 - tail], now[now.size() - 1 - tail]))
            ++tail;
        for (size_t i = head; i < before.size() - tail; ++i) add(before[i].bounds);
        for (size_t i = head; i < now.size() - tail; ++i) add(now[i].bounds);
    }
    merge(rects);
    // Too many: the two whose union wastes least become one, until few enough.
    while (rects.size() > std::max<size_t>(most, 1)) {
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                SDL_Rect u;
                SDL_UnionRect(&rects[i], &rects[j], &u);
                const long long waste = area(u) - area(rects[i]) - area(rects[j]);
                // merge() has left only pairs whose union is larger than their sum, so a real
                // waste is above zero and -1 can mean that no pair was seen yet.
                if (best < 0 || waste < best) {
                    best = waste;
                    bi = i;
                    bj = j;
                }
            }
        SDL_UnionRect(&rects[bi], &rects[bj], &rects[bi]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
        // The joined rectangle may now overlap others, and callers rely on areas that do not.
        merge(rects);
    }
    return rects;
}

double untilNextPixel(const std::vector<PicturePlace>& before, const std::vector<PicturePlace>& now,
                      double seconds) {
    double soonest = std::numeric_limits<double>::infinity();
    // Written as a negation so that a NaN interval is turned away along with zero and negative
    // ones.
    if (before.size() != now.size() || !(seconds > 0)) return soonest;
    // A corner is drawn at its nearest whole pixel: it steps when it crosses a half pixel.
    auto until = [&](float from, float to) {
        const double speed = (static_cast<double>(to) - from) / seconds;
        // Below a thousandth of a pixel per second the corner counts as still, which also keeps
        // the division below away from zero.
        if (std::abs(speed) < 1e-3) return;
        // At 10.2 and moving right at 2 pixels a second the edge is 10.5, reached in 0.15 s;
        // moving left at that speed it is 9.5, reached in 0.35 s.
        const double edge = std::round(static_cast<double>(to)) + (speed > 0 ? 0.5 : -0.5);
        soonest = std::min(soonest, std::max((edge - to) / speed, 0.0));
    };
    for (size_t i = 0; i < now.size(); ++i) {
        const PicturePlace &a = before[i], &b = now[i];
        if (a.item != b.item || a.shape != b.shape || a.onPixels != b.onPixels) continue;
        if (!b.onPixels && (a.corner.x != b.corner.x || a.corner.y != b.corner.y)) return 0;
        until(a.corner.x, b.corner.x);
        until(a.corner.y, b.corner.y);
    }
    return soonest;
}

bool onlySmallSteps(const std::vector<ItemPrint>& before, const std::vector<ItemPrint>& now,
                    int most, bool newTexts) {
    if (before.size() != now.size()) return false;
    for (size_t i = 0; i < now.size(); ++i) {
        const ItemPrint &a = before[i], &b = now[i];
        // Tested before the prints, because an animated item changes even while its print stays
        // equal.
        if (a.animated || b.animated) return false;
        if (a.print == b.print) continue;
        // A new text excuses a changed shape only when both items are labels, and never a step
        // longer than `most`.
        if (!a.onPixels || !b.onPixels || (a.shape != b.shape && !(newTexts && a.text && b.text)) ||
            std::abs(a.pixel.x - b.pixel.x) > most || std::abs(a.pixel.y - b.pixel.y) > most)
            return false;
    }
    return true;
}

}  // namespace rt
