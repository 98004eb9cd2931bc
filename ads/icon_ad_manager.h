#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ads/icon_list.h"
#include "platform/core/picture_bytes.h"
#include "platform/scene/behaviour.h"

namespace rt {
class Image;
class Object;
}  // namespace rt

namespace ads {

// An icon advert for other apps: downloads the advert list when its scene starts, shows one
// advert's icon and caption, moves on to the next advert every `reflashTime` seconds, and
// opens the store page of the advert on screen when pressed. Each object that carries it runs
// on its own; nothing is stored between runs.
// What the scene sets on an icon advert: a copy of the advert carries these, and only these.
struct IconAdSceneFields {
    std::string default_iOS_URL;  // opened by a press while no list is available
    std::string default_Android_URL;
    int reflashTime = 10;            // seconds between two adverts; 0 or less: no rotation
    std::string textURL;             // the advert list
    rt::Object* iconText = nullptr;  // caption label, activated when an icon is shown
    rt::Image* iconImage = nullptr;  // the icon, enabled when one is shown
    StorePlatform platform = runningStorePlatform();
    bool operator==(const IconAdSceneFields&) const = default;
};

class IconAdManager : public rt::Behaviour, public IconAdSceneFields {
  public:
    // --- the code's own -----------------------------------------------------------------
    std::vector<IconData> iconData;  // the adverts of the list, in file order
    int iconNo = -1;                 // the advert being loaded or on screen
    int numOfLine = -1;              // adverts in the list; -1 until a list has arrived

    // A copy carries the scene's values only; it downloads its own list.
    std::unique_ptr<rt::Component> clone() const override;
    void start() override;

    // Downloads and reads the list, then shows the first advert.
    rt::Routine iconDataLoad();
    // Moves to the next advert that has a store link for this platform and loads its icon.
    void changeIconAD();
    // Downloads the icon of advert `iconNo` and shows it; schedules the next change.
    rt::Routine iconImageLoad();
    // The press: opens the store page of the advert on screen (the default one without a list).
    void pushIconAD();

  private:
    const std::string& defaultLink() const;
    rt::MadePicture picture_;  // the icon on screen
    int shownNo_ = -1;         // the advert whose icon and caption are on screen
};

}  // namespace ads
