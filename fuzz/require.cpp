/*
 * Names the broken invariant on stderr, then ends the process through abort.
 */
#include <cstdio>
#include <cstdlib>

#include "fuzz/targets.h"

namespace fuzz {

void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

}  // namespace fuzz
