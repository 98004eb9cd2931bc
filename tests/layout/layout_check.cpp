/*
 * Looks at a drawn screen and lists what a player could not read or press. look() captures the
 * window without and with its texts and collects the drawn items; check() then goes through those
 * items, first the texts (edges, panel, contrast, overlaps, covers) and then the buttons. Both
 * must be given the same runtime, with the scene unchanged in between, because check() also
 * follows object pointers and asks the live runtime what a press would hit. Except for contrast, a
 * fault is held against the kDeliberate table before it is reported.
 */
#include "tests/layout/layout_check.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/ui.h"
#include "tests/layout/deliberate.h"

namespace layout {

namespace {

// Root first, so a table entry can name a parent and child together, as in Canvas/messWindow.
std::string pathOf(const rt::Object& o) {
    return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

std::string describe(const rt::DrawnItem& d) {
    std::string s = pathOf(*d.item->object);
    if (d.item->kind == rt::DrawItem::Kind::Label)
        s += " \"" + *d.item->text + "\"";
    else if (d.item->picture && !d.item->picture->empty())
        s += " (" + *d.item->picture + ")";
    char box[80];
    std::snprintf(box, sizeof box, " at %.0f,%.0f %.0fx%.0f", d.rect.x, d.rect.y, d.rect.w,
                  d.rect.h);
    return s + box;
}

bool matches(std::string_view pattern, const rt::DrawnItem& d) {
    // find() reports an empty pattern as present in every path, so it is turned away first. A
    // picture must match whole, a path only in part: a parent's name also matches what hangs below
    // it.
    if (pattern.empty()) return false;
    if (d.item->picture && *d.item->picture == pattern) return true;
    return pathOf(*d.item->object).find(pattern) != std::string::npos;
}

bool deliberate(const rt::DrawnItem& a, const rt::DrawnItem* b) {
    for (const Deliberate& d : kDeliberate) {
        // Without a b the question is whether a may leave the canvas or the safe area, which only
        // entries with an empty second answer.
        if (!b) {
            if (std::string_view(d.second).empty() && matches(d.first, a)) return true;
            continue;
        }
        if ((matches(d.first, a) && matches(d.second, *b)) ||
            (matches(d.first, *b) && matches(d.second, a)))
            return true;
    }
    return false;
}

bool isText(const rt::DrawnItem& d) {
    return d.item->kind == rt::DrawItem::Kind::Label;
}

// Covers the whole canvas: a background, a dimmer behind a dialog, a fade.
bool fullCanvas(const rt::DrawnItem& d, const rt::DrawnFrame& f) {
    return !isText(d) && d.rect.x <= 1 && d.rect.y <= 1 && d.rect.x + d.rect.w >= f.width - 1 &&
           d.rect.y + d.rect.h >= f.height - 1;
}

// Overlap of more than a pixel each way: touching edges and anti-aliasing do not count.
bool overlap(const rt::DrawnRect& a, const rt::DrawnRect& b) {
    const rt::DrawnRect i = a.intersection(b);
    return i.w > 1 && i.h > 1;
}

// The text cannot be pressed and says so by being greyed.
bool disabled(const rt::Object& o) {
    for (const rt::Object* a = &o; a; a = a->parent())
        if (const rt::Button* b = a->get<rt::Button>();
            b && !b->interactable && b->greyWhenDisabled)
            return true;
    return false;
}

// A scroller's row runs on past the screen's sides by design: only above and below it must keep
// to the safe area.
bool keepsToSafeArea(const rt::DrawnItem& d, const rt::DrawnRect& safe) {
    // The climb starts at the parent, so the scroller's own picture is held to the whole area.
    for (const rt::Object* a = d.item->object->parent(); a; a = a->parent())
        if (a->get<rt::ScrollView>())
            return d.rect.y >= safe.y - 0.5f && d.rect.y + d.rect.h <= safe.y + safe.h + 0.5f;
    return safe.contains(d.rect, 0.5f);
}

// Undoes the sRGB curve for a value from 0 to 1: 0.5 becomes about 0.214.
double channel(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminanceAt(const SDL_Surface* s, int x, int y) {
    const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    return relativeLuminance(((p >> 16) & 0xff) / 255.0, ((p >> 8) & 0xff) / 255.0,
                             (p & 0xff) / 255.0);
}

Uint32 pixelAt(const SDL_Surface* s, int x, int y) {
    // The mask drops the top byte, so only red, green and blue are compared.
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xffffff;
}

// Fill against the median luminance of the pixels in the text's ink box it does not own.
void checkContrast(const rt::DrawnItem& t, const Seen& seen, std::vector<Fault>& out) {
    if (!seen.shot || !seen.plain) return;
    // Canvas units to picture pixels: a shot 1500 wide of a 750 wide canvas gives 2. The box is
    // then rounded outwards and clamped to the shot, so one lying outside yields no samples.
    const double k = seen.shot->w / std::max(seen.frame.width, 1.0f);
    const int x0 = std::max(0, static_cast<int>(std::floor(t.rect.x * k)));
    const int y0 = std::max(0, static_cast<int>(std::floor(t.rect.y * k)));
    const int x1 = std::min(seen.shot->w, static_cast<int>(std::ceil((t.rect.x + t.rect.w) * k)));
    const int y1 = std::min(seen.shot->h, static_cast<int>(std::ceil((t.rect.y + t.rect.h) * k)));
    std::vector<double> behind, all;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const double l = luminanceAt(seen.plain, x, y);
            all.push_back(l);
            // A pixel alike in both pictures was not changed by the text, so it shows the ground
            // beside the letters.
            if (pixelAt(seen.shot, x, y) == pixelAt(seen.plain, x, y)) behind.push_back(l);
        }
    // With fewer than eight such pixels the whole box serves; the plain picture is drawn with the
    // texts hidden, so these are still background values.
    std::vector<double>& samples = behind.size() >= 8 ? behind : all;
    if (samples.empty()) return;
    // Only the middle element needs its place, so a full sort is spared. A median keeps a few odd
    // pixels from swaying the result.
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    const double back = samples[samples.size() / 2];
    const rt::Color c = t.item->color;
    const double a = std::clamp(static_cast<double>(c.a), 0.0, 1.0);
    const double fill =
        a * relativeLuminance(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                              std::clamp(c.b, 0.0f, 1.0f)) +
        (1 - a) * back;
    const rt::Vec3 ax = t.item->transform.vector({1, 0, 0});
    // The length of the transformed x axis is the drawn scale: size 20 under a scale of 1.5 counts
    // as 30 and needs only 3.0.
    const double size = t.item->fontSize * std::sqrt(ax.x * ax.x + ax.y * ax.y);
    const double needed = size >= 24 ? 3.0 : 4.5;
    const double ratio = contrastRatio(fill, back);
    if (ratio < needed) {
        char line[96];
        std::snprintf(line, sizeof line, ": contrast %.2f : 1 (needs %.1f)", ratio, needed);
        out.push_back({describe(t) + line});
    }
}

}  // namespace

// Seen owns both surfaces; SDL takes a null one without effect, so an absent picture needs no case
// here.
Seen::~Seen() {
    SDL_FreeSurface(shot);
    SDL_FreeSurface(plain);
}

double relativeLuminance(double r, double g, double b) {
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

double contrastRatio(double a, double b) {
    // The order of the arguments does not matter. Equal values give 1, white on black 1.05 / 0.05
    // = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

void look(rt::Runtime& runtime, rt::SdlBackend& window, Seen& out) {
    // The same scene drawn without its texts, then again as it is.
    std::vector<std::pair<rt::Label*, float>> hidden;
    runtime.forEach([&](rt::Object& o) {
        if (rt::Label* l = o.get<rt::Label>()) {
            // Only the alpha goes to 0, and the old value is kept so that it can be put back
            // exactly.
            hidden.emplace_back(l, l->color.a);
            l->color.a = 0;
        }
    });
    window.invalidate();
    window.present(runtime);
    out.plain = window.captureFrame();
    for (auto& [label, alpha] : hidden) label->color.a = alpha;
    window.invalidate();
    window.present(runtime);
    out.shot = window.captureFrame();
    // Taken after the alphas are back, since check() reads each label's colour from it.
    rt::collectDrawnFrame(runtime, out.frame);
}

std::vector<Fault> check(rt::Runtime& runtime, const Seen& seen) {
    std::vector<Fault> out;
    const rt::DrawnFrame& f = seen.frame;
    const auto& items = f.items;
    auto visible = [](const rt::DrawnItem& d) {
        return d.item->color.a >= 0.1f && !d.rect.empty() &&
               d.outside != rt::DrawnItem::Outside::All;
    };
    // Everything under a cover drawn later over the whole canvas is not meant to be read.
    size_t lastCover = 0;
    // The last cover wins: with a dimmer at index 40, texts up to 40 are left out. Faint covers
    // under 0.3 and pictures without a UI rect do not count.
    for (const rt::DrawnItem& d : items)
        if (fullCanvas(d, f) && d.item->color.a >= 0.3f && d.item->object->uiRect())
            lastCover = d.index;
    std::vector<const rt::DrawnItem*> texts;
    for (const rt::DrawnItem& d : items)
        if (isText(d) && d.ink && visible(d) && d.index > lastCover) texts.push_back(&d);
    // What a notch, a camera or a home bar covers is no place for words or controls.
    const rt::ScreenInfo screen = runtime.screen();
    // The screen measures up from the bottom and the frame down from the top: with a height of
    // 1000, safeY 30 and safeHeight 900 the top is at 70.
    const rt::DrawnRect safe{screen.safeX, f.height - screen.safeY - screen.safeHeight,
                             screen.safeWidth, screen.safeHeight};

    // The panel, card or button a text sits on: the nearest drawn picture of it or above it.
    auto pictureBelow = [&](const rt::DrawnItem& t, bool screenSized) -> const rt::DrawnItem* {
        // Climbs from the text's own object and takes the first with a picture drawn before the
        // text; the break relies on items being in index order.
        for (const rt::Object* o = t.item->object; o; o = o->parent())
            for (const rt::DrawnItem& d : items) {
                if (d.index >= t.index) break;
                if (d.item->object == o && !isText(d) && d.item->color.a >= 0.1f &&
                    (screenSized || !fullCanvas(d, f)))
                    return &d;
            }
        return nullptr;
    };
    auto containerOf = [&](const rt::DrawnItem& t) { return pictureBelow(t, false); };

    for (const rt::DrawnItem* t : texts) {
        // A text off the canvas is not reported a second time for the safe area.
        if (t->outside != rt::DrawnItem::Outside::No && !deliberate(*t, nullptr))
            out.push_back({describe(*t) + ": leaves the canvas"});
        else if (!keepsToSafeArea(*t, safe) && !deliberate(*t, nullptr))
            out.push_back({describe(*t) + ": leaves the safe area"});
        if (const rt::DrawnItem* box = containerOf(*t)) {
            rt::DrawnRect inner = box->rect;
            const float inset = frameLineInset(*box->item->picture);
            // The inset comes off both sides: a panel 512 wide at x 0 with 41/512 keeps 41 to 471.
            inner = {inner.x + inset * inner.w, inner.y + inset * inner.h,
                     inner.w * (1 - 2 * inset), inner.h * (1 - 2 * inset)};
            if (!inner.contains(t->rect, 0.5f) && !deliberate(*t, box))
                out.push_back({describe(*t) +
                               (inset > 0 ? ": crosses the frame line of " : ": leaves ") +
                               describe(*box)});
        }
        // Words still fading in or out are not yet meant to be read.
        if (!disabled(*t->item->object) && t->item->color.a >= 0.9f) checkContrast(*t, seen, out);
    }
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (overlap(texts[i]->rect, texts[j]->rect) && !deliberate(*texts[i], texts[j]))
                out.push_back({describe(*texts[i]) + " overlaps " + describe(*texts[j])});
    for (const rt::DrawnItem* t : texts) {
        // A character under the words hides them as surely as one above them, unless the
        // panel the words are on lies between.
        const rt::DrawnItem* box = pictureBelow(*t, true);
        const size_t floor = box ? box->index : 0;
        for (const rt::DrawnItem& p : items) {
            // With the panel at index 10 and the words at 20, a character at 15 is reported and
            // one at 5 is not, as the panel lies between it and the words.
            const bool character = p.item->picture && p.item->picture->rfind("Character/", 0) == 0;
            const bool above = p.index > t->index;
            if ((!above && !(character && p.index > floor)) || isText(p) || !visible(p) ||
                fullCanvas(p, f))
                continue;
            if (p.item->object == t->item->object) continue;  // its own key-focus frame
            if (overlap(t->rect, p.rect) && !deliberate(*t, &p))
                out.push_back(
                    {describe(*t) + (above ? " is covered by " : " is drawn over ") + describe(p)});
        }
    }

    // Buttons: pressed where they are drawn, and clear of the banner advert.
    std::vector<rt::DrawnRect> banners;
    for (const rt::DrawnItem& d : items)
        if (d.item->object->name() == "AdBannerView" && !isText(d) && visible(d))
            banners.push_back(d.rect);
    for (const rt::DrawnItem& d : items) {
        const rt::Object& o = *d.item->object;
        const rt::Button* button = o.get<rt::Button>();
        if (isText(d) || !button || !button->interactable || !rt::groupInteractable(o) ||
            !visible(d) || d.index < lastCover || o.name() == "AdBannerView")
            continue;
        // A press anywhere on the screen (closing a panel): an advert over part of it is fine.
        if (fullCanvas(d, f)) continue;
        // A control on a framed panel stays inside the frame line.
        for (const rt::Object* a = o.parent(); a; a = a->parent()) {
            const rt::DrawnItem* panel = nullptr;
            for (const rt::DrawnItem& p : items)
                if (p.item->object == a && !isText(p) && p.item->picture) panel = &p;
            if (!panel) continue;
            const float inset = frameLineInset(*panel->item->picture);
            const rt::DrawnRect r = panel->rect;
            const rt::DrawnRect inner{r.x + inset * r.w, r.y + inset * r.h, r.w * (1 - 2 * inset),
                                      r.h * (1 - 2 * inset)};
            if (inset > 0 && !inner.contains(d.rect, 0.5f) && !deliberate(d, panel))
                out.push_back({describe(d) + ": crosses the frame line of " + describe(*panel)});
            break;
        }
        bool modal = false;
        const rt::Object* coveredBy = nullptr;
        for (const float u : {0.15f, 0.5f, 0.85f})
            for (const float v : {0.15f, 0.5f, 0.85f}) {
                // Nine points, kept off the edges. uiHit counts y from the bottom: y 200, height
                // 100 and v 0.5 on a 1000 high canvas give 750.
                const rt::Vec2 at{d.rect.x + u * d.rect.w, f.height - (d.rect.y + v * d.rect.h)};
                const rt::Object* hit = runtime.uiHit(at);
                if (!hit || hit == &o || hit->isDescendantOf(&o)) continue;
                // The hit object is wrapped as a drawn item so that fullCanvas can judge it;
                // d.item only serves to say it is no text.
                if (hit->uiRect() &&
                    fullCanvas({d.item, 0, rt::canvasRectOf(*hit, f.width, f.height)}, f))
                    modal = true;
                else
                    coveredBy = hit;
            }
        // Something full-screen at even one point means the button is blocked on purpose, as under
        // a dialog, and the other points no longer count.
        if (!modal && coveredBy) {
            const std::string other = pathOf(*coveredBy);
            bool meant = false;
            for (const Deliberate& k : kDeliberate)
                if ((matches(k.first, d) && other.find(k.second) != std::string::npos) ||
                    (matches(k.second, d) && other.find(k.first) != std::string::npos))
                    meant = true;
            if (!meant) out.push_back({describe(d) + " is covered by " + other});
        }
        if (!keepsToSafeArea(d, safe) && !deliberate(d, nullptr))
            out.push_back({describe(d) + ": lies outside the safe area"});
        for (const rt::DrawnRect& b : banners)
            if (!modal && overlap(d.rect, b) && !deliberate(d, nullptr))
                out.push_back({describe(d) + " lies under the banner advert"});
    }
    return out;
}

}  // namespace layout
