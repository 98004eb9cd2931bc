#include <iostream>

#include "app/game.h"

// Built when the window backend is left out: the game then runs only headless.
int runWindow(const Options&, rt::Settings&, const std::filesystem::path&) {
    std::cerr << "korokuji: this build has no window; use --headless --script FILE\n";
    return 2;
}
