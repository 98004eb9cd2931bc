/*
 * Shows adverts as UI objects on a persistent canvas of its own: a layer of banners and, above it,
 * a full-screen view with a countdown and a close button. The constructor builds the canvas, both
 * layers and the full-screen parts once, and these are then shown and hidden; banners are created
 * and destroyed on request. Objects are held weakly and looked up through lock, so a method skips
 * whatever no longer exists. Nothing here keeps time: the caller sets the countdown and decides
 * when the close button appears.
 */
#include "platform/sim_ads/ad_display.h"

#include <string>
#include <utility>

#include "platform/object.h"
#include "platform/runtime.h"
#include "platform/ui.h"

namespace rt::sim_ads {

namespace {

constexpr float kCloseButtonSize = 88;
constexpr float kMargin = 16;

// Treats an object marked destroyed as gone even while something still owns it. The returned
// pointer owns nothing, so use it at once and look it up again next time.
Object* lock(const std::weak_ptr<Object>& w) {
    auto o = w.lock();
    return o && !o->destroyed() ? o.get() : nullptr;
}

}  // namespace

AdDisplay::AdDisplay(Runtime& runtime) : rt_(runtime) {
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
    full.add<Image>("UI/houseAd");
    full.add<Button>();
    // Hidden until openFullScreen. The countdown and close button are its children, so they appear
    // and vanish with it.
    full.setActive(false);
    fullScreen_ = full.weak();

    Object& countdown = rt_.create("AdCountdown", &full);
    // The second vector names the corner, here the top left, from which fitScreen's offset is
    // measured; the close button uses the top right.
    countdown.add<UiRect>(Vec2{200, 60}, Vec2{0, 1});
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
    // Gives the countdown and the close button their positions, so it has to run after both exist.
    fitScreen();
}

AdDisplay::~AdDisplay() {
    if (Object* canvas = lock(canvas_)) rt_.destroy(*canvas);
}

std::weak_ptr<Object> AdDisplay::addBanner(AdSize size, std::function<void()> onTap) {
    // Without the banner layer the caller gets an empty handle, which removeBanner and placeBanner
    // accept and ignore.
    Object* parent = lock(banners_);
    if (!parent) return {};
    Object& banner = rt_.create("AdBannerView", parent);
    banner.add<UiRect>();
    const bool rectangle = size == AdSize::mediumRectangle();
    banner.add<Image>(rectangle ? "UI/rectAd" : "UI/bannerAd");
    banner.add<Button>(std::move(onTap));
    // Stays hidden until placeBanner has given it a size and a place.
    banner.setActive(false);
    return banner.weak();
}

void AdDisplay::removeBanner(const std::weak_ptr<Object>& banner) {
    if (Object* o = lock(banner)) {
        // Hidden first, so it leaves the screen whenever the runtime carries out the destruction.
        o->setActive(false);
        rt_.destroy(*o);
    }
}

void AdDisplay::placeBanner(const std::weak_ptr<Object>& banner, AdSize size, AdPosition position,
                            bool shown, float deviceScale) {
    Object* o = lock(banner);
    if (!o) return;
    if (o->activeSelf() != shown) o->setActive(shown);
    // A hidden banner keeps its old size and place, so this must be called again when it is to
    // show or when the screen changes.
    if (!shown) return;
    const ScreenInfo s = rt_.screen();
    // Converts the advert's size to screen pixels: 320 by 50 at a scale of 2 gives 640 by 100.
    const Vec2 px{static_cast<float>(size.width) * deviceScale,
                  static_cast<float>(size.height) * deviceScale};
    o->uiRect()->size = px;
    // UI space has its origin at the screen centre; the safe area is given from the bottom left.
    const float x = s.safeX + s.safeWidth / 2 - s.width / 2;
    // y is the banner's centre, hence the half height. On a screen 1920 high with safeY 40,
    // safeHeight 1800 and a banner of 100, the bottom gives 40 + 50 - 960 = -870 and the top 40 +
    // 1800 - 50 - 960 = 830.
    const float y = position == AdPosition::Bottom
                        ? s.safeY + px.y / 2 - s.height / 2
                        : s.safeY + s.safeHeight - px.y / 2 - s.height / 2;
    o->setLocalPosition({x, y, 0});
}

void AdDisplay::openFullScreen(std::function<void()> onClose, std::function<void()> onTap) {
    Object* full = lock(fullScreen_);
    Object* close = lock(closeButton_);
    if (!full || !close) return;
    // Both handlers are replaced before the view appears, so a tap cannot reach those of the
    // advert before.
    full->get<Button>()->onClick = std::move(onTap);
    close->get<Button>()->onClick = std::move(onClose);
    full->setActive(true);
}

void AdDisplay::closeFullScreen() {
    // The handlers stay set, with whatever they captured, until the next openFullScreen replaces
    // them.
    if (Object* full = lock(fullScreen_)) full->setActive(false);
}

void AdDisplay::setCountdown(int seconds) {
    Object* o = lock(countdown_);
    if (!o) return;
    // Zero or less hides the number, and the old text stays in the label.
    o->setActive(seconds > 0);
    if (seconds > 0) o->get<Label>()->text = std::to_string(seconds);
}

void AdDisplay::setCloseButton(bool shown) {
    if (Object* o = lock(closeButton_); o && o->activeSelf() != shown) o->setActive(shown);
}

void AdDisplay::fitScreen() {
    const ScreenInfo s = rt_.screen();
    const Vec2 size{s.width, s.height};
    // Resizes the layers only; banners get their size and place from placeBanner.
    for (const auto* w : {&canvas_, &banners_, &fullScreen_})
        if (Object* o = lock(*w)) o->uiRect()->size = size;
    // Countdown and close button keep to the top corners of the safe area.
    const float top = s.height - (s.safeY + s.safeHeight);
    // The insets are what the safe area leaves free at the top and right. A width of 1080 with
    // safeX 20 and safeWidth 1040 gives a right inset of 20.
    const float right = s.width - (s.safeX + s.safeWidth);
    // 100 and 30 are half the countdown's 200 by 60, so its edges, not its centre, keep the
    // margin; change them together with that size.
    if (Object* o = lock(countdown_))
        o->setLocalPosition({s.safeX + kMargin + 100, -top - kMargin - 30, 0});
    // With insets of 20 at the right and 80 at the top, the centre lands at -20 - 16 - 44 = -80
    // and -80 - 16 - 44 = -140 from the corner.
    if (Object* o = lock(closeButton_))
        o->setLocalPosition(
            {-right - kMargin - kCloseButtonSize / 2, -top - kMargin - kCloseButtonSize / 2, 0});
}

}  // namespace rt::sim_ads
