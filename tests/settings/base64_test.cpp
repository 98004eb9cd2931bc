#include "platform/base/base64.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Base64Test, EncodesTheStandardVectors) {
    // RFC 4648 section 10.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(rt::base64Encode(bytesOf(plain)), encoded) << plain;
        EXPECT_EQ(rt::base64Decode(encoded), bytesOf(plain)) << encoded;
    }
}

TEST(Base64Test, EveryByteValueRoundTripsAtEveryLength) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<uint8_t>(255 - i));
    for (size_t length = 0; length <= bytes.size(); ++length) {
        const std::span<const uint8_t> part(bytes.data(), length);
        const std::string text = rt::base64Encode(part);
        EXPECT_EQ(text.size() % 4, 0u);
        const auto back = rt::base64Decode(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_TRUE(std::equal(back->begin(), back->end(), part.begin(), part.end()));
    }
    // Both ends of the alphabet.
    EXPECT_EQ(rt::base64Encode(std::vector<uint8_t>{0xFB, 0xFF, 0xBF}), "+/+/");
}

TEST(Base64Test, RejectsAnythingButCanonicalPaddedText) {
    const char* rejected[] = {
        "Zg",        // missing padding
        "Zg=",       // short padding
        "Zm9vY",     // length not a multiple of four
        "Zg===",     // too much padding
        "====",      // nothing but padding
        "Z===",      // one character cannot make a byte
        "Zg==Zm8=",  // padding in the middle
        "Zm=v",      // padding before data
        "Zh==",      // unused bits set: not what the encoder writes
        "Zm9=",      // unused bits set
        "Zm9v\n",    // line break
        "Zm 9",      // blank
        "Zm-_",      // URL-safe alphabet
        "Zm9\xC3",   // non-ASCII byte
    };
    for (const char* text : rejected) EXPECT_FALSE(rt::base64Decode(text).has_value()) << text;
    EXPECT_FALSE(rt::base64Decode(std::string_view("Zm\0v", 4)).has_value());  // NUL inside
}

}  // namespace
