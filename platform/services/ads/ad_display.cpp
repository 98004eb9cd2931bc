#include "platform/services/ads/ad_display.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/runtime.h"
#include "platform/scene/object.h"
#include "platform/services/ads/sim_ads.h"
#include "platform/ui/ui.h"

namespace rt::sim_ads {

namespace {

constexpr float kCloseButtonSize = 88;
constexpr float kCountdownSize = 64;
constexpr float kMargin = 16;
constexpr Color kInk{0.14f, 0.18f, 0.36f, 1};
// The video picture's progress track, as shares of the picture from its top left.
constexpr float kTrackX = 56.0f / 640, kTrackY = 930.0f / 1136, kTrackW = 528.0f / 640,
                kTrackH = 18.0f / 1136;
constexpr Color kProgressColour{1, 0.72f, 0.35f, 1};

Object* lock(const std::weak_ptr<Object>& w) {
    auto o = w.lock();
    return o && !o->destroyed() ? o.get() : nullptr;
}

// The creative's title and text as labels over its picture.
void addWords(Runtime& rt, Object& ad, const SimAdCreative& creative) {
    Object& title = rt.create("AdTitle", &ad);
    title.add<UiRect>();
    Label& t = title.add<Label>(creative.title, 32, kInk);
    t.bold = true;
    Object& text = rt.create("AdText", &ad);
    text.add<UiRect>();
    text.add<Label>(creative.text, 24, kInk);
}

// Puts a word label in the box (x, y, w, h) of an advert of `size` (fractions of the size from
// its top left) at a font size that is a share of the advert's height.
void placeWords(Object& ad, const char* name, Vec2 size, float x, float y, float w, float h,
                float fontShare) {
    Object* o = ad.find(name);
    if (!o) return;
    o->uiRect()->size = {w * size.x, h * size.y};
    o->setLocalPosition({(x + w / 2 - 0.5f) * size.x, (0.5f - y - h / 2) * size.y, 0});
    o->get<Label>()->fontSize = fontShare * size.y;
}

void setWords(Object& ad, const SimAdCreative& creative) {
    if (Object* o = ad.find("AdTitle")) o->get<Label>()->text = creative.title;
    if (Object* o = ad.find("AdText")) o->get<Label>()->text = creative.text;
}

}  // namespace

AdDisplay::AdDisplay(Runtime& runtime, const SimAdsConfig& config) : rt_(runtime), config_(config) {
    const ScreenInfo s = rt_.screen();
    Object& canvas = rt_.create("AdCanvas");
    rt_.dontDestroyOnLoad(canvas);
    canvas.add<Canvas>().sortOrder = kSortOrder;
    canvas.add<UiRect>(Vec2{s.width, s.height});
    canvas_ = canvas.weak();

    // Banners first, so the full-screen advert draws over them.
    Object& banners = rt_.create("AdBanners", &canvas);
    banners.add<UiRect>(Vec2{s.width, s.height});
    banners_ = banners.weak();

    Object& full = rt_.create("AdFullScreen", &canvas);
    full.add<UiRect>(Vec2{s.width, s.height});
    full.add<Image>(config_.interstitial.picture);
    full.add<Button>();
    addWords(rt_, full, config_.interstitial);
    full.setActive(false);
    fullScreen_ = full.weak();

    Object& progress = rt_.create("AdProgress", &full);
    progress.add<UiRect>(Vec2{0, 0}, Vec2{0, 1});
    progress.add<Image>("", kProgressColour).raycastTarget = false;
    progress.setActive(false);
    progress_ = progress.weak();

    // On a dark tile of its own, so that it reads on every advert's picture.
    Object& countdown = rt_.create("AdCountdown", &full);
    countdown.add<UiRect>(Vec2{kCountdownSize, kCountdownSize}, Vec2{0, 1});
    countdown.add<Image>("", Color{0.1f, 0.1f, 0.15f, 0.75f}).raycastTarget = false;
    countdown.add<Label>("", 40, Color{1, 1, 1, 1}).bold = true;
    countdown_ = countdown.weak();

    Object& close = rt_.create("AdCloseButton", &full);
    close.add<UiRect>(Vec2{kCloseButtonSize, kCloseButtonSize}, Vec2{1, 1});
    close.add<Image>("", Color{0.1f, 0.1f, 0.15f, 0.75f});
    close.add<Button>();
    Object& cross = rt_.create("Label", &close);
    cross.add<UiRect>(Vec2{kCloseButtonSize, kCloseButtonSize});
    cross.add<Label>("×", 56, Color{1, 1, 1, 1});
    closeButton_ = close.weak();
    fitScreen();
}

AdDisplay::~AdDisplay() {
    if (Object* canvas = lock(canvas_)) rt_.destroy(*canvas);
}

std::weak_ptr<Object> AdDisplay::addBanner(AdSize size, std::function<void()> onTap) {
    Object* parent = lock(banners_);
    if (!parent) return {};
    Object& banner = rt_.create("AdBannerView", parent);
    banner.add<UiRect>();
    const SimAdCreative& creative =
        size == AdSize::mediumRectangle() ? config_.rectangle : config_.banner;
    banner.add<Image>(creative.picture);
    banner.add<Button>(std::move(onTap));
    addWords(rt_, banner, creative);
    banner.setActive(false);
    return banner.weak();
}

void AdDisplay::removeBanner(const std::weak_ptr<Object>& banner) {
    if (Object* o = lock(banner)) {
        o->setActive(false);
        rt_.destroy(*o);
    }
}

void AdDisplay::placeBanner(const std::weak_ptr<Object>& banner, AdSize size, AdPosition position,
                            bool shown) {
    Object* o = lock(banner);
    if (!o) return;
    if (o->activeSelf() != shown) o->setActive(shown);
    if (!shown) return;
    const ScreenInfo s = rt_.screen();
    const Vec2 units{static_cast<float>(size.width) * s.unitsPerDp,
                     static_cast<float>(size.height) * s.unitsPerDp};
    o->uiRect()->size = units;
    if (size == AdSize::mediumRectangle()) {
        // A title across the top, a line under it; the picture's scene fills the rest.
        placeWords(*o, "AdTitle", units, 0.06f, 0.04f, 0.88f, 0.17f, 0.09f);
        placeWords(*o, "AdText", units, 0.06f, 0.22f, 0.88f, 0.14f, 0.062f);
    } else {
        // Between the icon on the left and the button on the right.
        placeWords(*o, "AdTitle", units, 0.16f, 0.1f, 0.56f, 0.42f, 0.3f);
        placeWords(*o, "AdText", units, 0.16f, 0.52f, 0.56f, 0.38f, 0.22f);
    }
    // UI space has its origin at the screen centre; the safe area is given from the bottom left.
    const float x = s.safeX + s.safeWidth / 2 - s.width / 2;
    const float y = position == AdPosition::Bottom
                        ? s.safeY + units.y / 2 - s.height / 2
                        : s.safeY + s.safeHeight - units.y / 2 - s.height / 2;
    o->setLocalPosition({x, y, 0});
}

void AdDisplay::openFullScreen(const SimAdCreative& creative, std::function<void()> onClose,
                               std::function<void()> onTap) {
    Object* full = lock(fullScreen_);
    Object* close = lock(closeButton_);
    if (!full || !close) return;
    full->get<Image>()->picture = creative.picture;
    setWords(*full, creative);
    full->get<Button>()->onClick = std::move(onTap);
    close->get<Button>()->onClick = std::move(onClose);
    full->setActive(true);
}

void AdDisplay::closeFullScreen() {
    if (Object* full = lock(fullScreen_)) full->setActive(false);
}

void AdDisplay::setCountdown(int seconds) {
    Object* o = lock(countdown_);
    if (!o) return;
    o->setActive(seconds > 0);
    if (seconds > 0) o->get<Label>()->text = std::to_string(seconds);
}

void AdDisplay::setCloseButton(bool shown) {
    if (Object* o = lock(closeButton_); o && o->activeSelf() != shown) o->setActive(shown);
}

void AdDisplay::setProgress(float share) {
    Object* o = lock(progress_);
    if (!o) return;
    o->setActive(share >= 0);
    progressShare_ = std::clamp(share, 0.0f, 1.0f);
    fitScreen();
}

void AdDisplay::fitScreen() {
    const ScreenInfo s = rt_.screen();
    const Vec2 size{s.width, s.height};
    for (const auto* w : {&canvas_, &banners_, &fullScreen_})
        if (Object* o = lock(*w)) o->uiRect()->size = size;
    // The words sit on the picture's plaque (title) and text box, which stretch with the screen.
    if (Object* full = lock(fullScreen_)) {
        placeWords(*full, "AdTitle", size, 0.1f, 0.262f, 0.8f, 0.081f, 0.038f);
        placeWords(*full, "AdText", size, 0.12f, 0.352f, 0.76f, 0.106f, 0.026f);
    }
    // The bar grows from the track's left end, anchored at the picture's top left.
    if (Object* bar = lock(progress_)) {
        const float w = kTrackW * size.x * progressShare_, h = kTrackH * size.y;
        bar->uiRect()->size = {w, h};
        bar->setLocalPosition({kTrackX * size.x + w / 2, -(kTrackY * size.y + h / 2), 0});
    }
    // Countdown and close button keep to the top corners of the safe area.
    const float top = s.height - (s.safeY + s.safeHeight);
    const float right = s.width - (s.safeX + s.safeWidth);
    if (Object* o = lock(countdown_))
        o->setLocalPosition(
            {s.safeX + kMargin + kCountdownSize / 2, -top - kMargin - kCountdownSize / 2, 0});
    if (Object* o = lock(closeButton_))
        o->setLocalPosition(
            {-right - kMargin - kCloseButtonSize / 2, -top - kMargin - kCloseButtonSize / 2, 0});
}

}  // namespace rt::sim_ads
