#include "platform/base/utf8.h"

namespace rt {

std::string toValidUtf8(std::string_view bytes) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        // The length of the sequence and the range its second byte must lie in; the later
        // continuation bytes are always 0x80..0xBF.
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0) low = 0xA0;   // no overlong forms
            if (b == 0xED) high = 0x9F;  // no surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0) low = 0x90;   // no overlong forms
            if (b == 0xF4) high = 0x8F;  // nothing above U+10FFFF
        }
        if (length == 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        int taken = 1;
        while (taken < length && i + taken < bytes.size()) {
            const auto c = static_cast<unsigned char>(bytes[i + taken]);
            const bool fits = taken == 1 ? (c >= low && c <= high) : (c >= 0x80 && c <= 0xBF);
            if (!fits) break;
            ++taken;
        }
        if (taken == length)
            out.append(bytes.substr(i, length));
        else
            out += kReplacement;  // the maximal ill-formed part; the next byte starts afresh
        i += taken;
    }
    return out;
}

}  // namespace rt
