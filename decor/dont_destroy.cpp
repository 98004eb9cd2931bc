/*
 * The first instance to wake claims dd; later ones destroy their own objects.
 */
#include "decor/dont_destroy.h"

#include "platform/core/runtime.h"
#include "platform/scene/object.h"

namespace decor {

void DontDestroy::awake() {
    if (!dd) {
        runtime().dontDestroyOnLoad(object());
        dd = this;
    } else if (dd != this) {
        runtime().destroy(object());
    }
}

void DontDestroy::onDestroy() {
    // A rejected duplicate also gets here and must not clear the survivor's claim.
    if (dd == this) dd = nullptr;
}

}  // namespace decor
