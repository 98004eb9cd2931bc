// What the game asks of its window, on a desktop and in a web page alike.
#pragma once
#include <cstdlib>
#include <string>

#include "app/game.h"
#include "platform/sdl/sdl_backend.h"

inline rt::SdlBackend::Options gameWindowOptions() {
    rt::SdlBackend::Options o;
    o.title = "Korokoro Kujira Puzzle";
    o.resourceRoot = gameResourceRoot();
    o.fonts = {{"Quicksand-Medium.ttf"}, {"MTLmr3m.ttf"}, {"DejaVuSans.ttf"}};
    o.rendererVariable = "KOROKUJI_RENDERER";
    o.logFirstFrame = std::getenv("KOROKUJI_LOG_FIRST_FRAME") != nullptr;
    // Recording a scripted run through SDL's disk driver at full speed (bench/mix_run.sh).
    const char* follow = std::getenv("KOROKUJI_SOUND_FOLLOWS_CLOCK");
    o.soundFollowsClock = follow && std::string(follow) == "1";
    return o;
}
