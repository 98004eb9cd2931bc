// Reading a real number from text: the whole text, in the C locale's notation ("-12.5",
// "3e-2"), nothing before or after it. The web build's C++ library has no from_chars for reals.
#pragma once
#include <string_view>

namespace rt {

// False (out untouched) unless `text` is exactly one decimal number; "inf", "nan", hexadecimal
// and a leading '+' or blank are refused, as from_chars refuses them. Overflow is refused too.
bool parseReal(std::string_view text, double& out);

}  // namespace rt
