// The scene pictures of the select, title, opening, how-to and mode-clear screens, rasterised
// with the same SDL_image SVG loader the game uses: present for every page of the stage list, at
// the sizes the screens lay out, within nanosvg's rules, opaque, and no two alike.
//
// Set KOROKUJI_ART_SHEET=/path/sheet.png to also write a contact sheet of all of them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kResources = KOROKUJI_RESOURCE_DIR;

struct Expected {
    std::string name;
    int width, height;
    // A background drawn with room to spare round its design: the design's size in its middle,
    // the part every screen shape shows.
    int designWidth = 0, designHeight = 0;
};

int stagePages() {
    std::ifstream in(kResources + "/StageData");
    int lines = 0;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line != "\r") ++lines;
    return lines / 15;
}

std::string pad(int n, int width) {
    std::string s = std::to_string(n);
    return std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(s.size()))), '0') +
           s;
}

// Every scene picture the screens load by name, with its size in design units.
std::vector<Expected> scenePictures() {
    std::vector<Expected> out;
    const int pages = stagePages();
    for (int first : {1, 71})  // the turning mode's pages, then the exchange mode's
        for (int p = 0; p < pages; ++p)
            out.push_back({"WallPaper/wallPaper" + pad(first + p, 3), 640, 1040});
    // with room for every screen shape round the canvas's design
    for (int k = 1; k <= 5; ++k)
        out.push_back({"Opening/opening" + pad(k, 2), 852, 1494, 640, 1136});
    out.push_back({"HowTo/howto1", 560, 420});
    out.push_back({"HowTo/howto2", 560, 420});
    out.push_back({"Title/titleBack", 852, 1494, 640, 1136});
    out.push_back({"ED/ClearA", 600, 800});
    out.push_back({"ED/ClearB", 600, 800});
    return out;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The value of attribute `name` in a tag's text, empty when absent.
std::string attribute(const std::string& tag, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const size_t at = tag.find(key);
    if (at == std::string::npos) return {};
    const size_t from = at + key.size();
    return tag.substr(from, tag.find('"', from) - from);
}

size_t count(const std::string& text, const std::string& needle) {
    size_t n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++n;
    return n;
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The picture rasterised at w × h as ARGB8888, as the game's picture cache does it.
Surface rasterise(const std::string& name, int w, int h) {
    const std::string path = kResources + "/" + name + ".svg";
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    Surface raw(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

Uint32 pixel(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

// A small likeness print: the mean colour of each cell of a kCols × kRows grid.
constexpr int kCols = 8, kRows = 12;
using Print = std::array<std::array<double, 3>, kCols * kRows>;

// Over the picture's design: for one drawn with room to spare, the middle every screen shows
// (the sky and sea round it are alike by design).
Print printOf(const SDL_Surface* s, const Expected& e) {
    const int w = e.designWidth ? s->w * e.designWidth / e.width : s->w;
    const int h = e.designHeight ? s->h * e.designHeight / e.height : s->h;
    const int x0 = (s->w - w) / 2, y0 = (s->h - h) / 2;
    Print out{};
    std::array<int, kCols * kRows> count{};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int cell = (y * kRows / h) * kCols + x * kCols / w;
            const Uint32 p = pixel(s, x0 + x, y0 + y);
            out[cell][0] += (p >> 16) & 0xff;
            out[cell][1] += (p >> 8) & 0xff;
            out[cell][2] += p & 0xff;
            ++count[cell];
        }
    for (int c = 0; c < kCols * kRows; ++c)
        for (double& v : out[c]) v /= std::max(1, count[c]);
    return out;
}

// Mean difference of two prints per cell and channel (0-255), in colour and in grey (the stone
// look the select screen shows first).
double colourDistance(const Print& a, const Print& b) {
    double sum = 0;
    for (int c = 0; c < kCols * kRows; ++c)
        for (int ch = 0; ch < 3; ++ch) sum += std::abs(a[c][ch] - b[c][ch]);
    return sum / (kCols * kRows * 3);
}
double greyDistance(const Print& a, const Print& b) {
    auto luma = [](const std::array<double, 3>& c) {
        return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
    };
    double sum = 0;
    for (int c = 0; c < kCols * kRows; ++c) sum += std::abs(luma(a[c]) - luma(b[c]));
    return sum / (kCols * kRows);
}

class SceneArt : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }
};

TEST_F(SceneArt, EveryPictureExistsAtItsSizeWithinTheSvgRules) {
    ASSERT_GT(stagePages(), 1) << "resources/StageData is missing";
    for (const Expected& e : scenePictures()) {
        SCOPED_TRACE(e.name);
        const std::string text = readFile(kResources + "/" + e.name + ".svg");
        ASSERT_FALSE(text.empty()) << "missing";
        const std::string head = text.substr(0, text.find('>', text.find("<svg")));
        EXPECT_EQ(attribute(head, "width"), std::to_string(e.width));
        EXPECT_EQ(attribute(head, "height"), std::to_string(e.height));
        EXPECT_EQ(attribute(head, "viewBox"),
                  "0 0 " + std::to_string(e.width) + " " + std::to_string(e.height));
        for (const char* banned :
             {"<text", "<style", "<use", "<clipPath", "<mask", "<filter", "<image", "class="})
            EXPECT_EQ(text.find(banned), std::string::npos) << banned;
        // nanosvg reads bare 0..1 gradient coordinates as a flat colour
        EXPECT_EQ(count(text, "Gradient id="), count(text, "gradientUnits=\"userSpaceOnUse\""))
            << "a gradient without userSpaceOnUse coordinates";
        // pictures are rasterised on the phone at start: keep them light
        EXPECT_LT(text.size(), 80u * 1024) << "too heavy to rasterise at start";
    }
}

// The drawn names of the title screen and splash: within the SVG rules, every letter inside the
// picture (a letter cut by the edge is the fault to catch), spread over its width, in the
// whales' four colours on a dark rim.
TEST_F(SceneArt, LogotypesFitTheirBoxInTheFourColoursOnADarkRim) {
    constexpr int kW = 600, kH = 220;
    for (const char* name : {"Title/logoEN", "Title/logoJP"}) {
        SCOPED_TRACE(name);
        const std::string text = readFile(kResources + "/" + name + ".svg");
        ASSERT_FALSE(text.empty()) << "missing";
        for (const char* banned : {"<text", "<style", "<use", "<clipPath", "<mask", "<filter"})
            EXPECT_EQ(text.find(banned), std::string::npos) << banned;
        EXPECT_EQ(count(text, "Gradient id="), count(text, "gradientUnits=\"userSpaceOnUse\""));
        EXPECT_LT(text.size(), 80u * 1024) << "too heavy to rasterise at start";

        const Surface s = rasterise(name, kW, kH);
        ASSERT_TRUE(s) << IMG_GetError();
        ASSERT_EQ(s->w, kW);
        int left = kW, right = -1, atEdge = 0, rim = 0;
        std::array<int, 4> colours{};
        // the deep halves of the letters' blue, green, red and yellow
        const int deep[4][3] = {
            {0x3f, 0x8f, 0xe8}, {0x3c, 0xb5, 0x5e}, {0xf0, 0x56, 0x6a}, {0xf2, 0xb0, 0x1e}};
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Uint32 p = pixel(s.get(), x, y);
                if ((p >> 24) < 16) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                if (x < 2 || y < 2 || x >= kW - 2 || y >= kH - 2) ++atEdge;
                const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
                if (r < 0x40 && g < 0x50 && b < 0x80 && b > r) ++rim;
                for (int c = 0; c < 4; ++c)
                    if (std::abs(r - deep[c][0]) + std::abs(g - deep[c][1]) +
                            std::abs(b - deep[c][2]) <
                        40)
                        ++colours[static_cast<size_t>(c)];
            }
        EXPECT_EQ(atEdge, 0) << "ink touches the picture's edge: a letter is cut";
        EXPECT_GT(right - left, kW * 8 / 10) << "the name fills its box";
        EXPECT_GT(rim, kW * kH / 20) << "the dark rim round the letters";
        for (int c = 0; c < 4; ++c) EXPECT_GT(colours[static_cast<size_t>(c)], 300) << c;
    }
}

// All of them are drawn full-bleed: a page must hide the page colour behind it, a panel or card
// must read as one piece. The how-to cards are rounded (corner radius 64), clear beyond their
// corners only, so that nothing square shows round them on their own rounded panel.
TEST_F(SceneArt, PicturesRasteriseOpaqueEdgeToEdge) {
    for (const Expected& e : scenePictures()) {
        SCOPED_TRACE(e.name);
        const Surface s = rasterise(e.name, e.width / 4, e.height / 4);
        ASSERT_TRUE(s) << IMG_GetError();
        const bool card = e.name.rfind("HowTo/", 0) == 0;
        // Beyond the rounded rim (radius 64, a quarter of it here), less an anti-aliased pixel.
        const float radius = 64.0f / 4;
        auto inCorner = [&](int x, int y) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float cx = std::clamp(px, radius, s->w - radius);
            const float cy = std::clamp(py, radius, s->h - radius);
            return std::hypot(px - cx, py - cy) > radius - 1.5f;
        };
        int clear = 0, clearCorner = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                if ((pixel(s.get(), x, y) >> 24) >= 250) continue;
                (card && inCorner(x, y) ? clearCorner : clear)++;
            }
        EXPECT_EQ(clear, 0) << "see-through pixels";
        if (card) {
            EXPECT_GT(clearCorner, 0) << "a square card round a rounded one";
        }
    }
}

// Each page is a scene of its own: no two pictures may look alike, neither in colour nor as the
// grey stone the select screen shows before a page is cleared.
TEST_F(SceneArt, NoTwoPicturesLookAlike) {
    // Mean cell differences (0-255). A page redrawn with other whales in the same places scores
    // about 5 in colour and 2 in grey, the same page with another seed under 1; the pages drawn
    // as scenes of their own stay above 19 and 11.
    constexpr double kMinColour = 14, kMinGrey = 9;
    const std::vector<Expected> all = scenePictures();
    std::vector<Print> prints;
    std::vector<Surface> thumbs;
    for (const Expected& e : all) {
        Surface s = rasterise(e.name, 160, 160 * e.height / e.width);
        ASSERT_TRUE(s) << e.name << ": " << IMG_GetError();
        prints.push_back(printOf(s.get(), e));
        thumbs.push_back(std::move(s));
    }
    double closestColour = 1e9, closestGrey = 1e9;
    std::string closestColourPair, closestGreyPair;
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const std::string pair = all[i].name + " / " + all[j].name;
            const double colour = colourDistance(prints[i], prints[j]);
            const double grey = greyDistance(prints[i], prints[j]);
            EXPECT_GE(colour, kMinColour) << pair << " look alike in colour";
            if (all[i].name.starts_with("WallPaper") && all[j].name.starts_with("WallPaper")) {
                EXPECT_GE(grey, kMinGrey) << pair << " look alike as grey stone";
            }
            if (colour < closestColour) closestColour = colour, closestColourPair = pair;
            if (grey < closestGrey) closestGrey = grey, closestGreyPair = pair;
        }
    std::printf("closest in colour: %.1f (%s); in grey: %.1f (%s)\n", closestColour,
                closestColourPair.c_str(), closestGrey, closestGreyPair.c_str());

    if (const char* sheet = std::getenv("KOROKUJI_ART_SHEET")) {
        constexpr int kPerRow = 10, kCell = 170, kCellH = 300;
        const int rows = (static_cast<int>(thumbs.size()) + kPerRow - 1) / kPerRow;
        Surface out(SDL_CreateRGBSurfaceWithFormat(0, kPerRow * kCell, rows * kCellH, 32,
                                                   SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(out);
        SDL_FillRect(out.get(), nullptr, 0xff404040);
        for (size_t k = 0; k < thumbs.size(); ++k) {
            SDL_Rect at{static_cast<int>(k % kPerRow) * kCell + 5,
                        static_cast<int>(k / kPerRow) * kCellH + 5, 0, 0};
            SDL_BlitSurface(thumbs[k].get(), nullptr, out.get(), &at);
        }
        EXPECT_EQ(IMG_SavePNG(out.get(), sheet), 0) << IMG_GetError();
    }
}

}  // namespace
