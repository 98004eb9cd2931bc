/*
 * When the object awakes, starts tweens that grow it from 0.4 to 1.2 times its own scale and fade
 * its sprite, and schedules its destruction after the same lifeTime.
 */
#include "puzzle/spark_burst.h"

#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/scene/sprite.h"
#include "platform/tween/tween.h"

namespace play {

void SparkBurst::awake() {
    rt::TweenManager& tw = runtime().tweens();
    const rt::Vec3 rest = object().localScale();
    object().setLocalScale(rest * 0.4f);
    tw.scale(object(), rest * 1.2f, lifeTime).setEase(rt::Ease::OutQuad);
    if (rt::Sprite* s = object().get<rt::Sprite>())
        tw.fade(*s, 0, lifeTime).setEase(rt::Ease::InQuad);
    runtime().destroy(object(), lifeTime);
}

}  // namespace play
