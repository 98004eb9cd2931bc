#include "title/splash_screen.h"

#include "platform/core/runtime.h"
#include "platform/scene/object.h"

namespace title {

void SplashScreen::start() {
    if (!ss) {
        runtime().dontDestroyOnLoad(object());
        ss = this;
    } else if (ss != this) {
        // Hidden now, so that it never shows for the frame until it is gone.
        object().setActive(false);
        runtime().destroy(object());
        return;
    }
    invoke(
        splashTime, [this] { Disable(); }, "Disable");
    runtime().dontDestroyOnLoad(object());
}

void SplashScreen::onDestroy() {
    if (ss == this) ss = nullptr;
}

void SplashScreen::Disable() {
    object().setActive(false);
}

}  // namespace title
