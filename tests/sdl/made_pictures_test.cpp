// Pictures made from downloaded bytes in the window: PNG and JPEG decode and draw; bytes that
// claim a picture and are not one, or are far too large, are refused before drawing.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/core/picture_bytes.h"
#include "platform/sdl/picture_cache.h"
#include "tests/runtime/png_bytes.h"
#include "tests/sdl/sdl_world.h"

namespace {

// A 40 x 20 picture, left half green, right half magenta, encoded by SDL_image.
std::string encoded(const SdlWorld& w, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect left{0, 0, 20, 20}, right{20, 0, 20, 20};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 0, 200, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 220, 0, 220, 255));
    // The encoders write to a path, so the picture goes through a file in the world's own folder
    // and is read back in binary.
    const std::filesystem::path file = w.folder.root() / (jpeg ? "p.jpg" : "p.png");
    const int failed = jpeg ? IMG_SaveJPG(s, file.c_str(), 95) : IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    // The SDL_image savers return 0 on success. The failure is only recorded, because a fatal
    // ASSERT cannot be used in a function that returns a value; the caller carries on with
    // whatever bytes could be read.
    if (failed) ADD_FAILURE() << SDL_GetError();
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(MadePictures, PngAndJpegBytesDrawAsTheirWholePicture) {
    for (const bool jpeg : {false, true}) {
        // A fresh world for each format, so the JPEG round cannot draw anything left from the PNG
        // round.
        SdlWorld w;
        ASSERT_TRUE(w.ready());
        rt::MadePictureOrError made = rt::pictureFromBytes(*w.runtime, encoded(w, jpeg));
        ASSERT_TRUE(made.picture) << made.error;
        EXPECT_EQ(made.picture.width(), 40);
        EXPECT_EQ(made.picture.height(), 20);
        w.ui("Icon", {200, 100}, {0, 0, 0}).add<rt::Image>(made.picture.name());
        w.frame();
        // The 200 x 100 image is centred on (320, 568), so it spans x 220 to 420 with the colour
        // seam at 320. Probing 60 pixels either side, at 260 and 380, keeps clear of the seam,
        // where scaling and JPEG compression blend the two colours.
        EXPECT_TRUE(near(w.pixel({320 - 60, 568}), 0, 200, 0)) << show(w.pixel({260, 568}));
        EXPECT_TRUE(near(w.pixel({320 + 60, 568}), 220, 0, 220)) << show(w.pixel({380, 568}));
    }
}

TEST(MadePictures, BytesThatAreNoWholePictureAreRefused) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    const std::string png = encoded(w, false);
    const std::string jpeg = encoded(w, true);
    std::string corrupt = png;
    // The 8-byte signature and 25-byte IHDR chunk stay intact, as does the 12-byte IEND chunk at
    // the end, so only decoding the data can show the damage. The cast keeps the low byte: i = 40
    // gives 280, stored as 24.
    for (size_t i = 40; i < corrupt.size() - 12; ++i) corrupt[i] = static_cast<char>(i * 7);
    const struct {
        std::string bytes;
        const char* why;
    } cases[] = {
        {"", "empty"},
        {png.substr(0, png.size() / 2), "a PNG cut in half"},
        {corrupt, "a PNG with scrambled data"},
        {jpeg.substr(0, 200), "a JPEG cut short"},
        {pngHeaderBytes(40, 20), "a PNG header and nothing more"},
        {pngHeaderBytes(100000, 100000) + std::string(4096, '\0'), "100,000 x 100,000 pixels"},
        {"<svg xmlns='http://www.w3.org/2000/svg' width='9' height='9'/>", "SVG"},
        {"BM" + std::string(60, '\x01'), "BMP"},
    };
    for (const auto& c : cases) {
        const rt::MadePictureOrError made = rt::pictureFromBytes(*w.runtime, c.bytes);
        EXPECT_FALSE(made.picture) << c.why;
        // A refusal must also carry a reason, not just an empty picture.
        EXPECT_FALSE(made.error.empty()) << c.why;
    }
}

TEST(MadePictures, AReleasedPictureIsNoLongerDrawn) {
    SdlWorld w;
    ASSERT_TRUE(w.ready());
    rt::MadePictureOrError made = rt::pictureFromBytes(*w.runtime, encoded(w, false));
    ASSERT_TRUE(made.picture);
    // Copied before the release, so the lookup below does not depend on what the released handle
    // still reports.
    const std::string name = made.picture.name();
    made.picture.release();
    rt::PictureCache::Picture p = w.backend->pictures().get(name, 40, 20);
    EXPECT_EQ(p.texture, nullptr);
}

}  // namespace
