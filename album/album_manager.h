#pragma once
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/ui.h"
#include "progress/album.h"

namespace rt {
class Object;
}

namespace album {

// Runs the album: every page the player has turned to colour, in both paged modes, one picture
// at a time in a page scroller (drag, flick or the arrows), its mode and number above it, and
// under it the page's 15 stages as miniatures with their best times (and, in the turning mode,
// the fewest taps against their par). A press on a stage replays it ("Replay"); the back button
// and the back key return to the screen the album was opened from.
class AlbumManager : public rt::Cloneable<AlbumManager, rt::Behaviour> {
  public:
    static constexpr float kPageWidth = 640;

    void start() override;
    void update() override;

    // The scroller reports its page.
    void ShowPage(int index);
    void GoNextPage();
    void GoPrevPage();
    void PlayStage(int stage);
    void PushBackButton();

    // Scene-set fields.
    rt::Object* scrollView = nullptr;
    rt::Object* contentView = nullptr;
    rt::Object* nextBtn = nullptr;
    rt::Object* prevBtn = nullptr;
    rt::Object* pageText = nullptr;    // mode and page number
    rt::Object* remainText = nullptr;  // how many pages are still stone
    rt::Object* emptyText = nullptr;   // shown while no page is coloured
    rt::Object* stages = nullptr;      // the strip of miniatures under the picture
    rt::Object* stageButtonPrefab = nullptr;
    rt::Object* whiteFade = nullptr;
    rt::Object* imageFront = nullptr;  // blocks input while the screen is left
    rt::ColorGradient gradient;
    rt::Vec2 pictureSize{};  // the picture as large as the screen allows
    float miniatureScale = 0.5f;
    std::string push, click;

    // State.
    std::vector<progress::AlbumPage> pages;
    int current = -1;
    int stageCount = 0;

    void inspect(rt::Inspection& out) const override;

  private:
    void buildPictures();
    void buildStages(progress::AlbumPage page);
    void leaveFor(const std::string& scene);
    std::vector<std::string> stageData_;
    bool leaving_ = false;
};

}  // namespace album
