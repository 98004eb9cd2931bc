#include "decor/dont_destroy.h"

#include "platform/object.h"
#include "platform/runtime.h"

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
    if (dd == this) dd = nullptr;
}

}  // namespace decor
