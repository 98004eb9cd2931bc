// The select screen's way into the album of coloured pages.
#include <iostream>

#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "progress/album.h"
#include "select/select_manager.h"
#include "select/snap_scroll_rect.h"

namespace selection {

void SelectManager::ShowAlbumButton() {
    if (!albumButton) return;
    albumButton->setActive(!progress::colouredPages(runtime().settings(), numOfStages).empty());
}

void SelectManager::PushAlbumButton() {
    rt::Runtime& rt = runtime();
    if (!rt.hasScene("Album")) {
        std::clog << "select: no \"Album\" scene to open\n";
        return;
    }
    rt.audio().playOneShot(push, 1);
    ResetDiamondClock();  // every way out of the screen does
    // The album opens on the page in view when it is coloured (else on the mode's latest).
    const SnapScrollRect* snap = scrollView ? scrollView->get<SnapScrollRect>() : nullptr;
    rt::Settings& store = rt.settings();
    progress::rememberAlbumPage(store, {gameMode, snap ? snap->hIndex : lastPage});
    store.setString(progress::kAlbumFromKey, "Select");
    if (imageFront) imageFront->setActive(true);
    auto open = [&rt] { rt.loadScene("Album"); };
    if (!whiteFade) return open();
    whiteFade->setActive(true);
    if (auto* img = whiteFade->get<rt::Image>())
        rt.tweens().fade(*img, 1, 1).setEase(rt::Ease::Linear).onComplete(open);
}

}  // namespace selection
