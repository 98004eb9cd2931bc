// Every half picture carries its colour's shape, so that edges can be matched without telling
// the colours apart; the plain set for players who switch the marks off carries none.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

const std::string kResources = KOROKUJI_RESOURCE_DIR;
constexpr std::array<const char*, 4> kMarks = {"drop", "leaf", "heart", "star"};  // by colour

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string halfName(int pattern, int colour, bool up) {
    char name[64];
    std::snprintf(name, sizeof name, "tilePattern%02d_%02d%s", pattern, colour, up ? "Up" : "Down");
    return name;
}

size_t count(const std::string& text, const std::string& needle) {
    size_t n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++n;
    return n;
}

TEST(ColourMarks, EveryHalfPictureCarriesItsColoursShapeAndThePlainOnesNone) {
    for (int pattern = 1; pattern <= 8; ++pattern)
        for (int colour = 1; colour <= 4; ++colour)
            for (bool up : {true, false}) {
                const std::string name = halfName(pattern, colour, up);
                const std::string marked = readFile(kResources + "/Character/" + name + ".svg");
                const std::string plain =
                    readFile(kResources + "/Character/plain/" + name + ".svg");
                ASSERT_FALSE(marked.empty()) << name;
                ASSERT_FALSE(plain.empty()) << "plain/" << name;
                EXPECT_EQ(count(marked, "id=\"mark-"), 1u) << name;
                EXPECT_EQ(count(marked, std::string("id=\"mark-") + kMarks[colour - 1] + "\""), 1u)
                    << name;
                EXPECT_EQ(count(plain, "id=\"mark-"), 0u) << "plain/" << name;
            }
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface rasterise(const std::string& name) {
    SDL_RWops* rw = SDL_RWFromFile((kResources + "/" + name + ".svg").c_str(), "rb");
    if (!rw) return nullptr;
    Surface raw(IMG_LoadSizedSVG_RW(rw, 160, 80));
    SDL_RWclose(rw);
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// Which pixels of the badge are dark: the shape's silhouette, whatever its hue.
std::array<bool, 44 * 44> silhouette(const SDL_Surface& s, int cx, int cy) {
    std::array<bool, 44 * 44> out{};
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 44; ++x) {
            const int px = cx - 22 + x, py = cy - 22 + y;
            if (px < 0 || py < 0 || px >= s.w || py >= s.h) continue;
            const Uint32 p = static_cast<const Uint32*>(s.pixels)[py * (s.pitch / 4) + px];
            const double luma =
                0.299 * ((p >> 16) & 0xff) + 0.587 * ((p >> 8) & 0xff) + 0.114 * (p & 0xff);
            out[static_cast<size_t>(y * 44 + x)] = (p >> 24) > 128 && luma < 140;
        }
    return out;
}

TEST(ColourMarks, TheFourShapesDifferInOutlineNotOnlyInColour) {
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    for (bool up : {true, false}) {
        // Where the badge sits: on the head half between the eyes and the top of the head, on
        // the tail half on the belly (the tail picture starts at the waist).
        const int cx = 80, cy = up ? 35 : 106 - 80;
        std::array<std::array<bool, 44 * 44>, 4> shapes{};
        for (int colour = 1; colour <= 4; ++colour) {
            const Surface s = rasterise("Character/" + halfName(1, colour, up));
            ASSERT_TRUE(s) << IMG_GetError();
            shapes[static_cast<size_t>(colour - 1)] = silhouette(*s, cx, cy);
        }
        for (size_t a = 0; a < 4; ++a)
            for (size_t b = a + 1; b < 4; ++b) {
                int differ = 0;
                for (size_t i = 0; i < shapes[a].size(); ++i)
                    differ += shapes[a][i] != shapes[b][i];
                EXPECT_GT(differ, 80)
                    << kMarks[a] << " and " << kMarks[b] << (up ? " (head)" : " (tail)");
            }
    }
    SDL_Quit();
}

}  // namespace
