// A large SVG rasterised in slices of its shapes, laid over each other: the same picture as
// rasterised whole.
#include "platform/sdl/svg_slices.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/image_library.h"

namespace {

// Checks slicing twice over, on one document of a root, a gradient and five overlapping shapes.
// The first test compares rt::svgSlices as text: the slices' shapes, joined again, must be the
// original run, and documents it cannot split must give no slices. The second compares pixels:
// rt::rasteriseSvg in several parts against the same picture made in one.
const std::string kHead =
    R"~(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="40" viewBox="0 0 60 40">)~";
// The circle is filled from this gradient, so whichever slice holds it needs the definitions as
// well as the root.
const std::string kDefs =
    R"~(<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="40" gradientUnits="userSpaceOnUse">)~"
    R"~(<stop offset="0" stop-color="#ffe066"/><stop offset="1" stop-color="#3f8fe8"/>)~"
    R"~(</linearGradient></defs>)~";
// Overlapping shapes, see-through ones and strokes among them, as a logotype is made.
const std::string kShapes[] = {
    R"~(<path d="M5 5Q30 -5 55 5L50 35Q30 45 10 35Z" fill="#26346a" stroke="#26346a" )~"
    R"~(stroke-width="6" stroke-linejoin="round"/>)~",
    R"~(<circle cx="20" cy="20" r="12" fill="url(#g)" fill-opacity="0.6"/>)~",
    R"~(<rect x="25" y="10" width="25" height="20" fill="#f0566a" opacity="0.5"/>)~",
    R"~(<path d="M8 30L52 12" stroke="#ffffff" stroke-width="3" fill="none"/>)~",
    R"~(<ellipse cx="40" cy="28" rx="10" ry="5" fill="#3cb55e" fill-opacity="0.8"/>)~",
};

// `middle` goes after the five shapes and before the closing tag; empty, it leaves a plain run
// that can be split.
std::string document(const std::string& middle) {
    std::string svg = kHead + kDefs;
    for (const std::string& s : kShapes) svg += s;
    return svg + middle + "</svg>";
}

TEST(SvgSlices, SplitsAPlainRunOfShapesInOrderAndNothingElse) {
    const std::string svg = document("");
    const std::vector<std::string> slices = rt::svgSlices(svg, 3);
    ASSERT_EQ(slices.size(), 3u);
    std::string shapes;
    for (const std::string& s : slices) {
        ASSERT_EQ(s.rfind(kHead + kDefs, 0), 0u) << "every slice has the root and definitions";
        // 6 is the length of "</svg>". Without this check a shorter slice would make the unsigned
        // length in the substr below wrap round.
        ASSERT_GE(s.size(), kHead.size() + kDefs.size() + 6);
        EXPECT_EQ(s.substr(s.size() - 6), "</svg>");
        shapes += s.substr(kHead.size() + kDefs.size(), s.size() - kHead.size() - kDefs.size() - 6);
    }
    std::string all;
    for (const std::string& s : kShapes) all += s;
    EXPECT_EQ(shapes, all) << "each shape once, in its order";

    struct Case {
        const char* what;
        std::string svg;
        int parts;
    };
    // An empty result means the document was not split, even where, as in the last case, there are
    // two shapes but no closing tag.
    const Case whole[] = {
        {"one part asked for", svg, 1},
        {"a group", document(R"~(<g transform="scale(2)"><rect width="3" height="3"/></g>)~"), 3},
        {"text", document(R"~(<text x="1" y="9">K</text>)~"), 3},
        {"a reference", document(R"~(<use href="#g"/>)~"), 3},
        {"one shape", kHead + kShapes[0] + "</svg>", 3},
        {"not an SVG", "<html></html>", 3},
        {"cut short", kHead + kShapes[0] + kShapes[1], 3},
    };
    for (const Case& c : whole) EXPECT_TRUE(rt::svgSlices(c.svg, c.parts).empty()) << c.what;
    EXPECT_EQ(rt::svgSlices(svg, 9).size(), 5u) << "at most a shape a slice";
}

TEST(SvgSlices, SlicesLaidOverEachOtherMakeTheWholePicture) {
    const rt::ImageApi* images = rt::imageLibrary();
    ASSERT_NE(images, nullptr);
    const std::string svg = document("");
    SDL_Surface* whole = rt::rasteriseSvg(*images, svg, 180, 120, 1);
    ASSERT_NE(whole, nullptr);
    // Five parts put each shape in a slice of its own; two and three cannot share five shapes out
    // evenly.
    for (int parts : {2, 3, 5}) {
        SDL_Surface* sliced = rt::rasteriseSvg(*images, svg, 180, 120, parts);
        ASSERT_NE(sliced, nullptr);
        ASSERT_EQ(sliced->w, whole->w);
        ASSERT_EQ(sliced->h, whole->h);
        int worst = 0;
        for (int y = 0; y < whole->h; ++y)
            for (int x = 0; x < whole->w; ++x) {
                const auto at = [&](SDL_Surface* s) {
                    // The pitch is in bytes and a pixel is four, so y * pitch / 4 is where row y
                    // starts.
                    return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
                };
                const Uint32 a = at(whole), b = at(sliced);
                // The top byte is alpha. Colour under zero alpha cannot be seen and may differ; a
                // pixel clear in only one picture is still compared.
                if ((a >> 24) == 0 && (b >> 24) == 0) continue;  // clear either way
                for (int shift = 0; shift < 32; shift += 8)
                    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                                     static_cast<int>((b >> shift) & 0xff)));
            }
        // Each slice is rounded to whole levels on its own before they are laid together.
        EXPECT_LE(worst, 3) << parts << " slices";
        SDL_FreeSurface(sliced);
    }
    SDL_FreeSurface(whole);
}

}  // namespace
