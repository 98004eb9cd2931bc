/*
 * Parses with strtod behind a character filter, because strtod alone would also accept leading
 * blanks, hexadecimal, "inf" and "nan".
 */
#include "platform/base/number_text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace rt {

bool parseReal(std::string_view text, double& out) {
    const auto allowed = [](char c) {
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    };
    if (text.empty() || text.front() == '+' || !std::all_of(text.begin(), text.end(), allowed))
        return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(copy.c_str(), &end);
    // The end check refuses leftovers such as "1-2"; a range error counts only for infinity, so
    // underflow passes.
    if (end != copy.c_str() + copy.size() || (errno == ERANGE && std::isinf(v))) return false;
    out = v;
    return true;
}

}  // namespace rt
