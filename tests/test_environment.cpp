// Linked into every test program: tests never open a real window or sound device unless a test
// asks for one (the real-window test sets SDL_VIDEODRIVER itself).
#include <cstdlib>
#include <cstring>

namespace {

const bool headlessByDefault = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (std::strcmp(std::getenv("SDL_VIDEODRIVER"), "dummy") == 0) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
    }
    return true;
}();

}  // namespace
