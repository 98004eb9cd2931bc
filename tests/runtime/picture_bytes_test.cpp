// Pictures from downloaded bytes: the header is read before anything is decoded, so absurd
// sizes and bytes that are no picture are refused without a crash or a large allocation.
#include "platform/core/picture_bytes.h"

#include <gtest/gtest.h>

#include "png_bytes.h"
#include "test_world.h"

namespace {

TEST(PictureBytes, HeadersGiveTheFormatAndSize) {
    const auto png = rt::readPictureHeader(pngHeaderBytes(96, 64));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->format, rt::PictureHeader::Format::Png);
    EXPECT_EQ(png->width, 96);
    EXPECT_EQ(png->height, 64);
    // A JPEG frame header stores the height before the width, the reverse of a PNG header. The
    // unequal sides would expose a reader that swapped them.
    const auto jpeg = rt::readPictureHeader(jpegHeaderBytes(640, 480));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->format, rt::PictureHeader::Format::Jpeg);
    EXPECT_EQ(jpeg->width, 640);
    EXPECT_EQ(jpeg->height, 480);
}

TEST(PictureBytes, RefusesEmptyBrokenAndAbsurdPictures) {
    std::string badChecksum = pngHeaderBytes(96, 64);
    // The signature, chunk length, chunk type and 13 data bytes fill offsets 0 to 28, so the
    // checksum is at 29 to 32. Flipping a bit at 30 leaves the 96 x 64 size intact, and only the
    // checksum can cause the refusal.
    badChecksum[30] ^= 1;
    const std::string jpegWithoutFrame("\xFF\xD8\xFF\xDA\x00\x02", 6);
    // Sizes are picked to meet one limit at a time: 5000 x 10 is few pixels but too long a side,
    // while 2049 x 2048 has allowed sides but is 2048 pixels over the cap of 2048 x 2048. The cut
    // at 20 bytes falls right after the width.
    const struct {
        std::string bytes;
        const char* why;
    } cases[] = {
        {"", "empty"},
        {"<html>not a picture</html>", "text"},
        {pngHeaderBytes(96, 64).substr(0, 20), "cut off in the header"},
        {badChecksum, "header checksum wrong"},
        {pngHeaderBytes(0, 64), "no width"},
        {pngHeaderBytes(100000, 100000), "10^10 pixels"},
        {pngHeaderBytes(5000, 10), "a side over 4096"},
        {pngHeaderBytes(2049, 2048), "just over the pixel cap"},
        {pngHeaderBytes(0xFFFFFFFFu, 1), "width beyond 31 bits"},
        {jpegWithoutFrame, "JPEG data before any frame"},
        {std::string("\xFF\xD8\xFF\xE0\xFF\xFF", 6), "JPEG segment running past the end"},
        {"<svg xmlns='http://www.w3.org/2000/svg'/>", "SVG is not taken from the network"},
    };
    TestWorld w;
    for (const auto& c : cases) {
        const rt::MadePictureOrError made = rt::pictureFromBytes(w.runtime, c.bytes);
        EXPECT_FALSE(made.picture) << c.why;
        EXPECT_FALSE(made.error.empty()) << c.why;
    }
    EXPECT_TRUE(w.backend.madePictures().empty());
    EXPECT_TRUE(rt::pictureFromBytes(w.runtime, pngHeaderBytes(2048, 2048)).picture)
        << "the cap itself is allowed";
}

TEST(PictureBytes, APictureDrawsByNameWhileItsHandleLives) {
    TestWorld w;
    rt::MadePicture kept;
    {
        // The handle is moved out before made goes out of scope. The count of 1 checked afterwards
        // shows that destroying the moved-from handle does not release the picture.
        rt::MadePictureOrError made = rt::pictureFromBytes(w.runtime, pngHeaderBytes(8, 8));
        ASSERT_TRUE(made.picture) << made.error;
        kept = std::move(made.picture);
    }
    ASSERT_EQ(w.backend.madePictures().count(kept.name()), 1u);
    rt::MadePicture other =
        std::move(rt::pictureFromBytes(w.runtime, pngHeaderBytes(8, 8)).picture);
    EXPECT_NE(other.name(), kept.name());
    // Copied before the assignment, because afterwards kept answers with the other picture's name.
    const std::string name = kept.name();
    kept = std::move(other);
    EXPECT_EQ(w.backend.madePictures().count(name), 0u) << "replaced: the old one is released";
    kept.release();
    EXPECT_TRUE(w.backend.madePictures().empty());
}

}  // namespace
