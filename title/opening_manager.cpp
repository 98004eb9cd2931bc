/*
 * Turns the pages of the opening story and then leaves for the title. Awake keeps the texts of one
 * language, and start lifts the white cover before the tap control appears. Each tap hides that
 * control, fades the old page out and the next one in, and moves pageNo on between the two. A tap
 * on the last page fades to white and loads the next scene.
 */
#include "title/opening_manager.h"

#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"

namespace title {

// Both languages' labels lie at the same place on each panel, so one set has to go before the
// story is seen.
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
    // Off until the next page begins to show, so a second tap cannot start another turn while
    // pageNo still names the old page.
    if (button) button->setActive(false);
    auto& tw = runtime().tweens();
    // The cast to int comes before the subtraction: with no pages this gives -1, and the tap goes
    // straight to the ending. Five pages give 4.
    const int last = static_cast<int>(pageObj.size()) - 1;
    if (pageNo < last) {
        PlayPage();
        // The old page's words fade out before the new page's fade in, so the two texts are
        // never seen over each other; the pictures behind them cross-fade meanwhile.
        const size_t next = static_cast<size_t>(pageNo + 1);
        rt::Object* old = pageObj[static_cast<size_t>(pageNo)];
        rt::Object* coming = pageObj[next];
        // Runs after TapScreen has returned when the old page fades, so it holds the page pointer
        // by value. The tap control comes back as the three-second fade-in begins, not when it
        // ends.
        auto showNext = [this, coming] {
            ++pageNo;
            if (button) button->setActive(true);
            if (!coming) return;
            coming->setActive(true);
            if (rt::CanvasGroup* g = coming->get<rt::CanvasGroup>())
                runtime().tweens().fade(*g, 1, 3);
        };
        if (rt::CanvasGroup* g = old ? old->get<rt::CanvasGroup>() : nullptr)
            tw.fade(*g, 0, 1).onComplete([old, showNext] {
                old->setActive(false);
                showNext();
            });
        else
            showNext();
        // The pictures may be fewer than the pages; a page without one still turns.
        if (rt::Object* b = next < backObj.size() ? backObj[next] : nullptr) {
            b->setActive(true);
            if (rt::Image* img = b->get<rt::Image>()) tw.fade(*img, 1, 3);
        }
        return;
    }
    PlayPush();
    if (!whiteFade) {
        LoadSelectScene();
        return;
    }
    // The title follows as soon as the screen is white.
    whiteFade->setActive(true);
    if (rt::Image* cover = whiteFade->get<rt::Image>())
        tw.fade(*cover, 1, 2.5f).setEase(rt::Ease::Linear).onComplete([this] {
            LoadSelectScene();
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
