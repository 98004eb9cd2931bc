// What the game asks of its window, on a desktop and in a web page alike.
#pragma once
#include <cstdlib>
#include <string>

#include "app/game.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/window_phone.h"
#include "platform/services/share/share_panel.h"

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

// The window's phone utilities. A window has no share sheet: what is shared shows in the game's
// share panel.
inline void installWindowPhoneAndSharePanel(rt::Runtime& runtime, rt::SdlBackend& window) {
    rt::WindowPhone& phone = rt::installWindowPhone(runtime, window);
    rt::installSharePanel(runtime, runtime.language() == rt::Language::Japanese
                                       ? "メッセージをクリップボードにコピーしました"
                                       : "The message is on the clipboard");
    phone.onShare = [&runtime](const std::filesystem::path& image, const std::string& message,
                               const std::string& subject) {
        if (rt::SharePanel* panel = runtime.service<rt::SharePanel>())
            panel->show(image, message, subject);
    };
}
