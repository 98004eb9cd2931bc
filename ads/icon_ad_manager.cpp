#include "ads/icon_ad_manager.h"

#include "platform/core/device.h"
#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/services/phone/phone.h"
#include "platform/services/web/web_request.h"
#include "platform/ui/ui.h"

namespace ads {

std::unique_ptr<rt::Component> IconAdManager::clone() const {
    auto copy = std::make_unique<IconAdManager>();
    static_cast<IconAdSceneFields&>(*copy) = *this;
    return copy;
}

void IconAdManager::start() {
    startRoutine(iconDataLoad());
}

rt::Routine IconAdManager::iconDataLoad() {
    if (textURL.empty()) co_return;  // a build without a list: no advert, nothing asked for
    const rt::WebRequest list =
        rt::webGet(runtime(), stampedAddress(textURL, runtime().clock()), rt::WebBody::Text);
    co_await list;
    if (!list.result().ok) co_return;  // no list: the icon stays hidden
    iconData = parseIconList(list.result().body);
    numOfLine = static_cast<int>(iconData.size());
    if (numOfLine > 0) {
        iconNo = runtime().random().range(0, numOfLine);
        changeIconAD();
    }
}

void IconAdManager::changeIconAD() {
    if (numOfLine < 2 || iconNo < 0 || iconNo >= numOfLine) return;
    const int start = iconNo;
    do {
        iconNo = (iconNo + 1) % numOfLine;
    } while (storeLink(iconData[iconNo], platform).empty() && iconNo != start);
    startRoutine(iconImageLoad());
}

rt::Routine IconAdManager::iconImageLoad() {
    const int advertNo = iconNo;
    const IconData advert = iconData[advertNo];
    const rt::WebRequest icon = rt::webGet(
        runtime(), stampedAddress(advert.iconURL, runtime().clock()), rt::WebBody::Picture);
    co_await icon;
    // A failed download (or a picture that cannot be decoded) ends the rotation; the advert
    // on screen stays, and so does the link a press opens.
    rt::MadePictureOrError made;
    if (icon.result().ok) made = rt::pictureFromBytes(runtime(), icon.result().body);
    if (!made.picture) {
        if (shownNo_ >= 0) iconNo = shownNo_;
        co_return;
    }
    if (iconImage) {
        iconImage->picture = made.picture.name();
        iconImage->enabled = true;
    }
    picture_ = std::move(made.picture);  // the picture shown before is released
    if (iconText) {
        if (auto* caption = iconText->get<rt::Label>()) caption->text = iconCaption(advert.text);
        iconText->setActive(true);
    }
    shownNo_ = advertNo;
    if (reflashTime > 0)
        invoke(
            reflashTime, [this] { changeIconAD(); }, "changeIconAD");
}

void IconAdManager::pushIconAD() {
    std::string link = defaultLink();
    if (numOfLine >= 1) {
        // The advert on screen; before any is shown, the one picked (a list of one advert
        // shows no icon, yet a press opens that advert's page).
        const int no = shownNo_ >= 0 ? shownNo_ : iconNo;
        if (no >= 0 && no < numOfLine && !storeLink(iconData[no], platform).empty())
            link = storeLink(iconData[no], platform);
    }
    // Links from the downloaded list open only as web pages: no other scheme, no shell.
    rt::Phone* phone = runtime().service<rt::Phone>();
    if (phone && rt::isWebUrl(link) && rt::isOpenableUrl(link)) phone->openUrl(link);
}

const std::string& IconAdManager::defaultLink() const {
    return platform == StorePlatform::IOS ? default_iOS_URL : default_Android_URL;
}

}  // namespace ads
