/*
 * Plays a one-shot effect on its own object; the tweens and the delayed destroy share one length,
 * so the object goes as they end.
 */
#include "select/ui_burst.h"

#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"

namespace selection {

void UiBurst::start() {
    rt::Object& self = object();
    rt::TweenManager& tw = runtime().tweens();
    const rt::Vec3 s = self.localScale();
    if (grow != 1) tw.scale(self, s * grow, life).setEase(rt::Ease::OutCubic);
    if (spin != 0) tw.rotate(self, self.localEulerAngles() + rt::Vec3{0, 0, spin}, life);
    if (fade)
        if (auto* img = self.get<rt::Image>()) tw.fade(*img, 0, life).setEase(rt::Ease::InQuad);
    runtime().destroy(self, life);
}

}  // namespace selection
