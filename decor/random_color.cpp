/*
 * Sets the main camera's background to a random entry of Colors; without colours or a camera it
 * draws no random number.
 */
#include "decor/random_color.h"

#include "platform/core/runtime.h"
#include "platform/scene/camera.h"

namespace decor {

void RandomColor::start() {
    rt::Camera* camera = runtime().mainCamera();
    if (Colors.empty() || !camera) return;
    const int pick = runtime().random().range(0, static_cast<int>(Colors.size()));
    camera->background = Colors[static_cast<size_t>(pick)];
}

}  // namespace decor
