// Pictures as textures: still pictures at their exact drawn size, changing ones at size steps,
// opaque pictures known as such, missing ones reported as missing.
#include "platform/sdl/picture_cache.h"

#include <gtest/gtest.h>

#include "tests/sdl/sdl_world.h"

namespace {

TEST(PictureCache, StillPicturesAreExactAndChangingOnesUseSizeSteps) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    rt::PictureCache& pc = w.backend->pictures();
    auto size = [&](float px) {
        const rt::PictureCache::Picture p = pc.get("Tile/red", px, px / 2);
        return std::pair{p.width, p.height};
    };
    EXPECT_EQ(size(101), (std::pair{101, 51})) << "new: exact";
    pc.nextFrame();
    EXPECT_EQ(size(101), (std::pair{101, 51})) << "still: exact";
    pc.nextFrame();
    // Growing frame by frame: steps, the same one for nearby sizes.
    const auto grown = size(110);
    EXPECT_GE(grown.first, 110);
    EXPECT_LT(grown.first, 110 * 1.13);
    pc.nextFrame();
    EXPECT_EQ(size(111), grown);
    pc.nextFrame();
    EXPECT_EQ(size(111), (std::pair{111, 56})) << "settled again: exact";
    // Two items showing the picture at two sizes are both still.
    pc.nextFrame();
    size(111);
    size(60);
    pc.nextFrame();
    EXPECT_EQ(size(111), (std::pair{111, 56}));
    EXPECT_EQ(size(60), (std::pair{60, 30}));
    // A picture new this frame is exact at every size it is drawn at.
    pc.nextFrame();
    EXPECT_EQ(pc.get("Tile/halves", 90, 90).width, 90);
    EXPECT_EQ(pc.get("Tile/halves", 300, 300).width, 300);
}

// A picture found in one frame is fetched again in the next without a lookup: marked as drawn,
// at its size, for as long as the cache still holds it.
TEST(PictureCache, APictureFoundBeforeIsFetchedAgainOnlyWhileTheCacheHoldsIt) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    rt::PictureCache& pc = w.backend->pictures();
    using Look = rt::PictureCache::Look;
    constexpr uint32_t kWhite = rt::PictureCache::kUntinted;
    rt::PictureCache::Found found;
    pc.get("Tile/red", 50, 50, Look::Colour, {}, kWhite, &found);
    EXPECT_FALSE(pc.again(found)) << "made just now: nothing found yet";
    pc.nextFrame();
    const SDL_Texture* red = pc.get("Tile/red", 50, 50, Look::Colour, {}, kWhite, &found).texture;
    for (int frame = 0; frame < 3; ++frame) {
        pc.nextFrame(true);  // each a new scene's first: what it did not draw goes at once
        ASSERT_TRUE(pc.again(found)) << "frame " << frame;
    }
    pc.nextFrame();
    EXPECT_EQ(pc.get("Tile/red", 50, 50).texture, red) << "kept while fetched again";
    EXPECT_EQ(pc.get("Tile/red", 50, 50).width, 50) << "still drawn at its size: exact";
    pc.nextFrame(true);
    pc.nextFrame(true);  // a frame without it
    EXPECT_EQ(pc.textures(), 0u);
    EXPECT_FALSE(pc.again(found)) << "freed: looked up afresh";

    // A picture changing size, drawn at a size step, is not fetched again as it is.
    pc.get("Tile/red", 80, 80);
    pc.nextFrame();
    pc.get("Tile/red", 90, 90, Look::Colour, {}, kWhite, &found);
    EXPECT_FALSE(pc.again(found));
}

TEST(PictureCache, TheFirstFrameOfANewSceneFreesThePicturesOfTheOneLeftBehind) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    rt::PictureCache& pc = w.backend->pictures();
    pc.get("Tile/halves", 400, 400);
    pc.get("Tile/red", 50, 50);
    pc.nextFrame();
    pc.get("Tile/red", 50, 50);
    pc.nextFrame();
    EXPECT_EQ(pc.textures(), 2u) << "within one scene an unused picture is kept a while";
    pc.get("Tile/red", 50, 50);
    pc.nextFrame(true);
    EXPECT_EQ(pc.textures(), 1u);
    EXPECT_EQ(pc.bytes(), size_t{50 * 50 * 4});
}

TEST(PictureCache, KnowsOpaquePicturesAndMissingOnes) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    w.folder.write("Tile/round.svg",
                   R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
                   R"(<circle cx="32" cy="32" r="30" fill="#ff0000"/></svg>)");
    // A full-canvas picture whose edge falls inside a pixel is still opaque.
    w.folder.write("Tile/wide.svg",
                   R"(<svg xmlns="http://www.w3.org/2000/svg" width="640" height="1136">)"
                   R"(<rect width="640" height="1136" fill="#336699"/></svg>)");
    rt::PictureCache& pc = w.backend->pictures();
    EXPECT_TRUE(pc.get("Tile/red", 50, 50).opaque);
    EXPECT_TRUE(pc.get("Tile/wide", 662.4f, 1175.3f).opaque);
    EXPECT_FALSE(pc.get("Tile/round", 50, 50).opaque);
    EXPECT_EQ(pc.get("Tile/absent", 50, 50).texture, nullptr);
    w.folder.write("Tile/broken.svg", "<svg this is not");
    EXPECT_EQ(pc.get("Tile/broken", 50, 50).texture, nullptr);
}

// A picture drawn from a tinted copy: the copy is a picture of its own, and the picture as it is
// goes from the cache the first frame nothing draws it, while pictures simply left unused wait.
TEST(PictureCache, APictureDrawnFromItsTintedCopyLeavesTheCache) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    rt::PictureCache& pc = w.backend->pictures();
    const rt::PictureCache::Picture plain = pc.get("Tile/halves", 80, 80);
    pc.get("Tile/red", 80, 80);
    const size_t two = pc.textures();
    pc.nextFrame();
    const rt::PictureCache::Picture tinted =
        pc.get("Tile/halves", 80, 80, rt::PictureCache::Look::Colour, {}, 0xbf80ffffu);
    ASSERT_TRUE(tinted.texture);
    EXPECT_NE(tinted.texture, plain.texture);
    EXPECT_EQ(pc.textures(), two + 1);
    pc.nextFrame();
    pc.get("Tile/halves", 80, 80, rt::PictureCache::Look::Colour, {}, 0xbf80ffffu);
    EXPECT_EQ(pc.textures(), two) << "the plain picture went, the unused red one waits";
}

// A tint multiplies each channel, alpha too, as the renderer does when it draws a picture in a
// colour: v · t / 255, rounded down.
TEST(PictureCache, TintMultipliesEveryChannel) {
    struct Case {
        uint32_t pixel, tint, tinted;
    };
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(s);
    for (const Case& c :
         {Case{0xffffffffu, 0xbf336699u, 0xbf336699u}, Case{0x80ffffffu, 0xffc08040u, 0x80c08040u},
          Case{0x00000000u, 0xffffffffu, 0x00000000u}, Case{0x7f10e0a0u, 0x80808080u, 0x3f087050u},
          Case{0xff123456u, 0xffffffffu, 0xff123456u}}) {
        SCOPED_TRACE(c.pixel);
        for (int x = 0; x < 4; ++x) static_cast<Uint32*>(s->pixels)[x] = c.pixel;
        rt::tintPixels(s, c.tint);
        for (int x = 0; x < 4; ++x) EXPECT_EQ(static_cast<Uint32*>(s->pixels)[x], c.tinted);
    }
    SDL_FreeSurface(s);
}

}  // namespace
