// Rasterised pictures kept between runs: used when they match their source, ignored (and
// replaced) when the source changed or the file is damaged.
#include "platform/sdl/raster_cache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/sdl/sdl_world.h"

namespace {

namespace fs = std::filesystem;

SDL_Surface* filled(int w, int h, Uint32 argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    return s;
}

Uint32 firstPixel(SDL_Surface* s) {
    return static_cast<const Uint32*>(s->pixels)[0];
}

fs::path onlyEntry(const fs::path& folder) {
    fs::path found;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".px") found = e.path();
    return found;
}

TEST(RasterCache, KeepsPicturesForTheirSourceAndIgnoresDamagedFiles) {
    FixtureFolder f;
    rt::RasterCache cache(f.root() / "cache");
    SDL_Surface* s = filled(30, 20, 0xff123456);
    cache.store("Tile/a", 7, 30, 20, s);
    SDL_FreeSurface(s);

    SDL_Surface* back = cache.load("Tile/a", 7, 30, 20);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(firstPixel(back), 0xff123456u);
    SDL_FreeSurface(back);

    EXPECT_EQ(cache.load("Tile/a", 8, 30, 20), nullptr) << "the source changed";
    EXPECT_EQ(cache.load("Tile/a", 7, 31, 20), nullptr) << "another size";
    EXPECT_EQ(cache.load("Tile/b", 7, 30, 20), nullptr) << "another picture";
    EXPECT_EQ(rt::RasterCache({}).load("Tile/a", 7, 30, 20), nullptr) << "switched off";

    const fs::path entry = onlyEntry(f.root() / "cache");
    ASSERT_FALSE(entry.empty());
    const auto size = fs::file_size(entry);
    fs::resize_file(entry, size - 1);
    EXPECT_EQ(cache.load("Tile/a", 7, 30, 20), nullptr) << "cut short";
    std::ofstream(entry, std::ios::binary | std::ios::app) << "xy";
    EXPECT_EQ(cache.load("Tile/a", 7, 30, 20), nullptr) << "too long";
    std::ofstream(entry, std::ios::binary | std::ios::trunc) << std::string(size, 'x');
    EXPECT_EQ(cache.load("Tile/a", 7, 30, 20), nullptr) << "not ours";

    s = filled(30, 20, 0xff00ff00);
    cache.store("Tile/a", 7, 30, 20, s);  // replaced whole
    SDL_FreeSurface(s);
    back = cache.load("Tile/a", 7, 30, 20);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(firstPixel(back), 0xff00ff00u);
    SDL_FreeSurface(back);
    EXPECT_EQ(std::distance(fs::directory_iterator(f.root() / "cache"), fs::directory_iterator()),
              1);
}

TEST(RasterCache, AnEntryAPixelOffTheAskedSizeIsNotUsed) {
    // Older builds kept what the rasteriser returned, which could be a pixel larger than asked:
    // drawn from such an entry, a picture would be stretched on every frame.
    FixtureFolder f;
    const fs::path folder = f.root() / "cache";
    rt::RasterCache cache(folder);
    SDL_Surface* wide = filled(31, 20, 0xff123456);
    cache.store("Tile/a", 7, 30, 20, wide);
    EXPECT_FALSE(fs::exists(folder) && !onlyEntry(folder).empty())
        << "kept under a size it does not have";
    cache.store("Tile/a", 7, 31, 20, wide);
    SDL_FreeSurface(wide);
    const fs::path wideEntry = onlyEntry(folder);
    SDL_Surface* exact = filled(30, 20, 0xff123456);
    cache.store("Tile/a", 7, 30, 20, exact);
    SDL_FreeSurface(exact);
    fs::path exactEntry;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path() != wideEntry) exactEntry = e.path();
    ASSERT_FALSE(wideEntry.empty());
    ASSERT_FALSE(exactEntry.empty());
    fs::copy_file(wideEntry, exactEntry, fs::copy_options::overwrite_existing);  // an old entry
    EXPECT_EQ(cache.load("Tile/a", 7, 30, 20), nullptr);
    SDL_Surface* back = cache.load("Tile/a", 7, 31, 20);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 31);
    SDL_FreeSurface(back);
}

TEST(RasterCache, LargePicturesAreDrawnFromTheCacheOnTheNextRun) {
    FixtureFolder kept;
    const fs::path cacheDir = kept.root() / "cache";
    auto centre = [&](const std::string& svgColour) {
        SdlWorld w(640, 1136, cacheDir);
        if (!svgColour.empty())
            w.folder.write("Tile/red.svg",
                           R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
                           R"(<rect width="64" height="64" fill=")" +
                               svgColour + R"("/></svg>)");
        w.sprite("Tile/red", {0, 0, 0}, {8, 8});  // 454 pixels square: worth keeping
        w.frame();
        return w.pixel({320, 568});
    };
    EXPECT_TRUE(near(centre(""), 0xe0, 0x20, 0x20, 4));
    const fs::path entry = onlyEntry(cacheDir);
    ASSERT_FALSE(entry.empty());
    {
        // Paint the kept pixels blue (ARGB words, little-endian): a run using them draws blue.
        std::fstream io(entry, std::ios::binary | std::ios::in | std::ios::out);
        const auto size = static_cast<std::streamoff>(fs::file_size(entry));
        io.seekp(32);  // past the header
        for (std::streamoff i = 32; i + 4 <= size; i += 4) io.write("\xff\x00\x00\xff", 4);
    }
    EXPECT_TRUE(near(centre(""), 0, 0, 255, 4)) << show(centre(""));
    // A changed picture is rasterised afresh and replaces the kept one.
    EXPECT_TRUE(near(centre("#20e020"), 0x20, 0xe0, 0x20, 4));
    EXPECT_TRUE(near(centre("#20e020"), 0x20, 0xe0, 0x20, 4));
    EXPECT_EQ(onlyEntry(cacheDir), entry);
}

TEST(RasterCache, ASecondStartRasterisesNothingEvenWhenTheRasteriserRounds) {
    // This picture's proportions make the SVG rasteriser return 441 × 118 pixels when asked
    // for 440 × 118: the entry must still be found under the asked size.
    FixtureFolder kept;
    const fs::path cacheDir = kept.root() / "cache";
    auto start = [&] {
        SdlWorld w(640, 1136, cacheDir);
        w.folder.write("Title/button.svg",
                       R"(<svg xmlns="http://www.w3.org/2000/svg" width="97.3" height="26">)"
                       R"(<rect width="97.3" height="26" fill="#e02020"/></svg>)");
        w.ui("Button", {440, 118}, {0, 0, 0}).add<rt::Image>("Title/button");
        w.frame();
        EXPECT_TRUE(near(w.pixel({320, 568}), 0xe0, 0x20, 0x20, 4));
        return w.backend->pictures().rasterised();
    };
    EXPECT_GT(start(), 0u);
    const fs::path entry = onlyEntry(cacheDir);
    ASSERT_FALSE(entry.empty());
    EXPECT_EQ(start(), 0u) << "rasterised again on a warm start";
    EXPECT_EQ(start(), 0u);
    EXPECT_EQ(onlyEntry(cacheDir), entry);
}

TEST(RasterCache, NewPicturesOfOneFrameAreMadeTogetherDrawnAndKept) {
    // Pictures new in one frame: each is rasterised once (a small one shown twice too), every
    // one is drawn, and each is kept for the next start. Small ones are made in one go; large
    // ones (here 6.25 MiB together) a few megabytes at a time.
    struct Case {
        const char* what;
        float side;
        float step;  // between the pictures' centres, bottom to top
    };
    const Case cases[] = {{"small", 100, 200}, {"large", 640, 200}};
    const char* colours[] = {"e02020", "20e020", "2020e0", "e0e020"};
    for (const Case& c : cases) {
        FixtureFolder kept;
        const fs::path cacheDir = kept.root() / "cache";
        auto start = [&] {
            SdlWorld w(640, 1136, cacheDir);
            for (int i = 0; i < 4; ++i) {
                const std::string name = "Title/part" + std::to_string(i);
                w.folder.write(name + ".svg",
                               std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" )") +
                                   R"(width="10" height="10"><rect width="10" height="10" )" +
                                   "fill=\"#" + colours[i] + "\"/></svg>");
                w.ui("Part" + std::to_string(i), {c.side, c.side}, {0, c.step * (i - 1.5f), 0})
                    .add<rt::Image>(name);
            }
            if (c.side < 200)  // the same picture at the same size once more
                w.ui("Again", {c.side, c.side}, {200, 0, 0}).add<rt::Image>("Title/part0");
            w.frame();
            // Each picture where the ones above it leave it in sight.
            for (int i = 0; i < 4; ++i) {
                // Below the bottom edge of the one above, or its centre for the top one.
                const float centre = 568 + c.step * (i - 1.5f);
                const float below = centre + c.step - c.side / 2;
                const SDL_Color p = w.pixel({320, i < 3 && below < centre + c.side / 2
                                                      ? (centre - c.side / 2 + below) / 2
                                                      : centre});
                const unsigned rgb = static_cast<unsigned>(std::stoul(colours[i], nullptr, 16));
                EXPECT_TRUE(near(p, rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff, 4))
                    << c.what << " picture " << i << ": " << show(p);
            }
            if (c.side < 200) {
                EXPECT_TRUE(near(w.pixel({520, 568}), 0xe0, 0x20, 0x20, 4));
            }
            return w.backend->pictures().rasterised();
        };
        EXPECT_EQ(start(), 4u) << c.what;
        size_t entries = 0;
        for (const auto& e : fs::directory_iterator(cacheDir))
            entries += e.path().extension() == ".px";
        EXPECT_EQ(entries, 4u) << c.what;
        EXPECT_EQ(start(), 0u) << c.what << ": rasterised again on a warm start";
    }
}

}  // namespace
