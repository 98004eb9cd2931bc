// The title's way into the album of coloured pages.
#include "platform/base/settings.h"
#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "progress/album.h"
#include "puzzle/stage_string.h"
#include "title/title_manager.h"

namespace title {

void TitleManager::ShowAlbumButton() {
    if (!albumButton) return;
    rt::Runtime& rt = runtime();
    const int stages = static_cast<int>(
        puzzle::splitStageList(rt.resources().text("StageData").value_or("")).size());
    albumButton->setActive(!progress::colouredPages(rt.settings(), stages).empty());
}

void TitleManager::PushAlbumButton() {
    rt::Settings& store = runtime().settings();
    store.setString(progress::kAlbumFromKey, "Title");  // where the album's way back leads
    PlayPush();
    if (!whiteFade) return loadOrStay("Album");
    whiteFade->setActive(true);  // covers the screen: nothing else takes a press meanwhile
    if (rt::Image* cover = whiteFade->get<rt::Image>())
        runtime().tweens().fade(*cover, 1, 1).setEase(rt::Ease::Linear).onComplete([this] {
            loadOrStay("Album");
        });
}

}  // namespace title
