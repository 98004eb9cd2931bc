// Linked into every test program: tests never open a real window or sound device unless a test
// asks for one (the real-window test sets SDL_VIDEODRIVER itself), and the game's code finds the
// source tree's resources (a test program is not installed beside them).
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

const bool sourceResources = [] {
    setenv("KOROKUJI_RESOURCES", KOROKUJI_RESOURCE_DIR, 0);
    return true;
}();

}  // namespace
