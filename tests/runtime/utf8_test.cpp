/*
 * Tests the repair of text into well-formed UTF-8: valid input comes back byte for byte, and
 * broken parts turn into replacement characters. Each row pairs an input with its expected output
 * and a reason printed when they differ.
 */
#include "platform/base/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, IllFormedSequencesBecomeReplacementCharacters) {
    // U+FFFD, the replacement character, as its three UTF-8 bytes.
    const std::string r = "\xEF\xBF\xBD";
    // A sequence cut short after valid bytes costs one replacement, so E3 81 gives one. Where the
    // second byte may not follow the first, each byte is replaced by itself, so E0 80 AF gives
    // three.
    const struct {
        std::string in, out;
        const char* why;
    } cases[] = {
        {"plain, text#2", "plain, text#2", "ASCII"},
        {"\xE3\x81\x8F\xE3\x81\x98\xF0\x9F\x90\xB3", "\xE3\x81\x8F\xE3\x81\x98\xF0\x9F\x90\xB3",
         "Japanese and a four-byte whale"},
        {"a\xFF"
         "b",
         "a" + r + "b", "a byte that never starts a sequence"},
        {"a\x80\x80", "a" + r + r, "stray continuation bytes, one each"},
        {"\xC3", r, "cut off at the end"},
        {"\xE3\x81"
         "x",
         r + "x", "cut off before a letter: one for the whole start"},
        {"\xC0\xAF", r + r, "overlong slash"},
        {"\xE0\x80\xAF", r + r + r, "overlong three-byte form"},
        {"\xED\xA0\x80", r + r + r, "a surrogate"},
        {"\xF4\x90\x80\x80", r + r + r + r, "above U+10FFFF"},
        {std::string("a\0b", 3), std::string("a\0b", 3), "a zero byte is valid"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::toValidUtf8(c.in), c.out) << c.why;
}

}  // namespace
