/*
 * Builds the icon advert's objects in code and wires them to the manager that fills them, and
 * keeps the list address in one string shared by the whole process. Each card copies that address
 * when it is built, so a new address has to be set before then.
 */
#include "ads/icon_advert.h"

#include "ads/icon_ad_manager.h"
#include "ads/icon_ad_settings.h"
#include "platform/core/runtime.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"

namespace ads {

namespace {
std::string& listAddress() {
    static std::string address(settings::kIconAdListUrl);
    return address;
}
}  // namespace

const std::string& iconAdListAddress() {
    return listAddress();
}

void setIconAdListAddress(std::string address) {
    listAddress() = std::move(address);
}

rt::Object& buildIconAdvert(rt::Runtime& runtime, rt::Object& canvas, rt::Vec2 anchor,
                            rt::Vec2 at) {
    namespace kit = rt::kit;
    // The card takes presses even while no icon shows: without a list a press opens the
    // default store page.
    rt::Object& card = kit::uiObject(runtime, "IconAD", canvas, {150, 196}, anchor, at);
    card.add<rt::Image>("", rt::Color{1, 1, 1, 0});
    IconAdManager& manager = card.add<IconAdManager>();

    rt::Object& icon = kit::uiObject(runtime, "IconImage", card, {120, 120}, {0.5f, 1}, {0, -64});
    rt::Image& image = icon.add<rt::Image>();
    image.enabled = false;
    // Lets a press on the icon go through to the card, which carries the button.
    image.raycastTarget = false;

    rt::Object& caption =
        kit::label(runtime, "IconText", card, "", 20, {150, 60}, {0.5f, 0}, {0, 34});
    caption.get<rt::Label>()->color = {0.25f, 0.3f, 0.45f, 1};
    caption.setActive(false);

    manager.default_iOS_URL = std::string(settings::kIconAdDefaultIosUrl);
    manager.default_Android_URL = std::string(settings::kIconAdDefaultAndroidUrl);
    manager.reflashTime = kIconAdReflashTime;
    manager.textURL = iconAdListAddress();
    manager.iconText = &caption;
    manager.iconImage = &image;
    // The captured reference holds because the manager and the button sit on the same card.
    card.add<rt::Button>([&manager] { manager.pushIconAD(); });
    return card;
}

}  // namespace ads
