#include "title/opening_manager.h"

#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"

namespace title {

void OpeningManager::awake() {
    if (runtime().language() == rt::Language::Japanese) {
        for (rt::Object* o : engStoryTextObj)
            if (o) o->setActive(false);
    } else {
        // The Japanese labels stay where they are, empty.
        for (rt::Object* o : storyTextObj)
            if (rt::Label* l = o ? o->get<rt::Label>() : nullptr) l->text.clear();
    }
}

void OpeningManager::start() {
    if (!whiteFade) return;
    whiteFade->setActive(true);
    if (rt::Image* cover = whiteFade->get<rt::Image>())
        runtime().tweens().fade(*cover, 0, 1).setEase(rt::Ease::Linear).onComplete([this] {
            whiteFade->setActive(false);
            if (button) button->setActive(true);
        });
}

void OpeningManager::TapScreen() {
    if (button) button->setActive(false);
    auto& tw = runtime().tweens();
    const int last = static_cast<int>(pageObj.size()) - 1;
    if (pageNo < last) {
        PlayPage();
        rt::Object* old = pageObj[static_cast<size_t>(pageNo)];
        if (rt::CanvasGroup* g = old ? old->get<rt::CanvasGroup>() : nullptr)
            tw.fade(*g, 0, 1).onComplete([this, old] {
                old->setActive(false);
                ++pageNo;
                if (button) button->setActive(true);
            });
        const size_t next = static_cast<size_t>(pageNo + 1);
        if (rt::Object* p = pageObj[next]) {
            p->setActive(true);
            if (rt::CanvasGroup* g = p->get<rt::CanvasGroup>()) tw.fade(*g, 1, 3);
        }
        if (rt::Object* b = next < backObj.size() ? backObj[next] : nullptr) {
            b->setActive(true);
            if (rt::Image* img = b->get<rt::Image>()) tw.fade(*img, 1, 3);
        }
        return;
    }
    PlayPush();
    if (!whiteFade) {
        invoke(
            1, [this] { LoadSelectScene(); }, "LoadSelectScene");
        return;
    }
    whiteFade->setActive(true);
    if (rt::Image* cover = whiteFade->get<rt::Image>())
        tw.fade(*cover, 1, 2.5f).setEase(rt::Ease::Linear).onComplete([this] {
            invoke(
                1, [this] { LoadSelectScene(); }, "LoadSelectScene");
        });
}

void OpeningManager::LoadSelectScene() {
    runtime().loadScene("Title");
}

void OpeningManager::PlayPage() {
    if (!page.empty()) runtime().audio().playOneShot(page, 1);
}

void OpeningManager::PlayPush() {
    if (!push.empty()) runtime().audio().playOneShot(push, 1);
}

}  // namespace title
