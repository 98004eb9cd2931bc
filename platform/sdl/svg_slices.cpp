/*
 * Cuts an SVG text by plain string scanning into several complete documents, rasterises them side
 * by side and blends the results into one surface in document order. The scan gives an empty list
 * as soon as it meets something outside the simple form it knows, and the picture is then
 * rasterised in one go; the same happens when a slice fails or comes out at another size. Surfaces
 * are converted to ARGB8888 first, because the blending reads each pixel as one 32-bit word.
 */
#include "platform/sdl/svg_slices.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <thread>

#include "platform/sdl/image_library.h"

namespace rt {

namespace {

// `at` may equal the length, which compares as unequal, but must not pass it: compare() would
// throw.
bool startsWith(const std::string& s, size_t at, const char* what) {
    return s.compare(at, std::strlen(what), what) == 0;
}

size_t skipSpace(const std::string& s, size_t at) {
    while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
    return at;
}

bool isShape(const std::string& name) {
    for (const char* shape : {"path", "rect", "circle", "ellipse", "polygon", "polyline", "line"})
        if (name == shape) return true;
    return false;
}

SDL_Surface* rasterise(const ImageApi& images, const std::string& svg, int w, int h) {
    // The stream reads straight from the string's own bytes, so `svg` has to stay alive and
    // unchanged until the stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* raw = images.LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!raw) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return argb;
}

}  // namespace

std::vector<std::string> svgSlices(const std::string& svg, int parts) {
    if (parts < 2) return {};
    const size_t root = svg.find("<svg");
    const size_t rootEnd = root == std::string::npos ? root : svg.find('>', root);
    if (rootEnd == std::string::npos || svg[rootEnd - 1] == '/') return {};
    size_t at = skipSpace(svg, rootEnd + 1);
    if (startsWith(svg, at, "<defs")) {
        const size_t defsEnd = svg.find("</defs>", at);
        if (defsEnd == std::string::npos) return {};
        at = defsEnd + std::strlen("</defs>");
    }
    // Root tag and definitions together open each slice, so each keeps the picture's size and can
    // resolve the gradients its shapes refer to.
    const std::string head = svg.substr(0, at);
    // The shapes after the definitions, each a self-closed element; anything else and the
    // picture is rasterised whole.
    std::vector<std::pair<size_t, size_t>> shapes;  // where each starts and ends
    for (at = skipSpace(svg, at); !startsWith(svg, at, "</svg"); at = skipSpace(svg, at)) {
        // Also ends the scan when the text runs out before a closing root tag.
        if (at >= svg.size() || svg[at] != '<') return {};
        if (startsWith(svg, at, "<!--")) {
            const size_t end = svg.find("-->", at);
            if (end == std::string::npos) return {};
            at = end + 3;
            continue;
        }
        size_t nameEnd = at + 1;
        while (nameEnd < svg.size() && std::isalpha(static_cast<unsigned char>(svg[nameEnd])))
            ++nameEnd;
        // The first '>' must close the shape itself: `<path .../>` passes, while `<path
        // ...></path>` makes the whole split give up.
        const size_t end = svg.find('>', at);
        if (!isShape(svg.substr(at + 1, nameEnd - at - 1)) || end == std::string::npos ||
            svg[end - 1] != '/')
            return {};
        shapes.emplace_back(at, end + 1);
        at = end + 1;
    }
    parts = std::min(parts, static_cast<int>(shapes.size()));
    if (parts < 2) return {};
    size_t total = 0;
    for (const auto& [from, to] : shapes) total += to - from;
    // Consecutive runs of about equal size: a shape goes to the next slice when most of it lies
    // past this slice's share.
    std::vector<std::string> slices;
    std::string slice = head;
    size_t before = 0;
    for (const auto& [from, to] : shapes) {
        const size_t size = to - from;
        // Where this slice should end, in bytes of shape text. Four shapes of 100 bytes in 2
        // parts: the share is 200, the second shape gives 100 + 50 and stays, the third gives 200
        // + 50 and opens the next slice.
        const size_t share = total * (slices.size() + 1) / static_cast<size_t>(parts);
        if (slice.size() > head.size() && static_cast<int>(slices.size()) < parts - 1 &&
            before + size / 2 > share) {
            slices.push_back(slice + "</svg>");
            slice = head;
        }
        slice.append(svg, from, size);
        before += size;
    }
    slices.push_back(slice + "</svg>");
    if (slices.size() < 2) return {};
    return slices;
}

SDL_Surface* rasteriseSvg(const ImageApi& images, const std::string& svg, int w, int h, int parts) {
    const std::vector<std::string> slices = svgSlices(svg, parts);
    if (slices.empty()) return rasterise(images, svg, w, h);
    // Sized before any thread starts, so each thread writes its own element and needs no lock.
    std::vector<SDL_Surface*> made(slices.size(), nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 1; i < slices.size(); ++i)
        threads.emplace_back([&, i] { made[i] = rasterise(images, slices[i], w, h); });
    made[0] = rasterise(images, slices[0], w, h);
    // The threads hold references to `slices` and `made`, so they must end before either is read
    // or destroyed.
    for (std::thread& t : threads) t.join();
    // The first element is tested for null before its size is read, and a null there ends the test
    // at once.
    const bool whole = std::all_of(made.begin(), made.end(), [&](SDL_Surface* s) {
        return s && s->w == made[0]->w && s->h == made[0]->h;
    });
    for (size_t i = 1; i < made.size(); ++i) {
        if (whole) layOver(made[0], made[i]);
        SDL_FreeSurface(made[i]);
    }
    if (whole) return made[0];
    SDL_FreeSurface(made[0]);
    return rasterise(images, svg, w, h);
}

void layOver(SDL_Surface* bottom, const SDL_Surface* top) {
    for (int y = 0; y < bottom->h; ++y) {
        auto* b = reinterpret_cast<Uint32*>(static_cast<Uint8*>(bottom->pixels) +
                                            static_cast<ptrdiff_t>(y) * bottom->pitch);
        const auto* t = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(top->pixels) +
                                                        static_cast<ptrdiff_t>(y) * top->pitch);
        for (int x = 0; x < bottom->w; ++x) {
            const Uint32 ta = t[x] >> 24;
            // Besides saving work, this keeps `sum` above zero for the division below.
            if (ta == 0) continue;
            if (ta == 255) {
                b[x] = t[x];
                continue;
            }
            // Alpha times 255 throughout: the top's share of each colour, and what shows of
            // the bottom's through it.
            const Uint32 ba = b[x] >> 24;
            // Half-opaque red (alpha 128) over opaque black: 32640 and 32385, sum 65025, so alpha
            // comes out as 255 and red as 128. The largest product, 255 * 65025, fits in 32 bits.
            const Uint32 topPart = ta * 255, bottomPart = ba * (255 - ta);
            const Uint32 sum = topPart + bottomPart;
            Uint32 out = ((sum + 127) / 255) << 24;
            for (int shift = 0; shift < 24; shift += 8) {
                const Uint32 tc = (t[x] >> shift) & 0xff, bc = (b[x] >> shift) & 0xff;
                out |= ((tc * topPart + bc * bottomPart + sum / 2) / sum) << shift;
            }
            b[x] = out;
        }
    }
}

}  // namespace rt
