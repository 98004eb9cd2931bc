#pragma once
#include <string>
#include <string_view>

namespace rt {

// The bytes as valid UTF-8: every ill-formed sequence (a stray continuation byte, a cut-off
// sequence, an overlong form, a surrogate, a code point above U+10FFFF) becomes U+FFFD, one
// replacement per maximal ill-formed subpart, as the Unicode standard recommends.
std::string toValidUtf8(std::string_view bytes);

}  // namespace rt
