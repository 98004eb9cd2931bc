// The title scene's data: logo, mode buttons, privacy button, reminder switch and panel, the
// white fade and the splash.
#include <functional>
#include <string>

#include "ads/icon_advert.h"
#include "platform/core/runtime.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/object.h"
#include "platform/scene/sprite.h"
#include "platform/ui/ui.h"
#include "title/mode_button_face.h"
#include "title/palette.h"
#include "title/settings_panel.h"
#include "title/splash_screen.h"
#include "title/title_manager.h"
#include "title/title_scenes.h"

namespace title {

namespace {

using rt::kit::button;
using rt::kit::fullScreen;
using rt::kit::label;
using rt::kit::uiObject;

constexpr float kOrthoSize = 10;
constexpr rt::Vec2 kLogotypeSize{600, 220};

// The game's mark, three whales, above the drawn name (a picture, not the interface font).
rt::Object& logo(rt::Runtime& rt, rt::Object& canvas, const std::string& name,
                 const std::string& logotype) {
    rt::Object& o = uiObject(rt, name, canvas, {600, 380}, {0.5f, 0.5f}, {0, 330});
    uiObject(rt, name + "Mark", o, {320, 220}, {0.5f, 0.5f}, {0, 70})
        .add<rt::Image>("Title/logoMark")
        .raycastTarget = false;
    uiObject(rt, name + "Type", o, kLogotypeSize, {0.5f, 0.5f}, {0, -100})
        .add<rt::Image>(logotype)
        .raycastTarget = false;
    return o;
}

struct ModeLook {
    const char* icon;
    rt::Color colour;
    const char* nameJp;
    const char* nameEn;
    const char* lockedJp;  // how to open the mode
    const char* lockedEn;
};

rt::Object& modeButton(rt::Runtime& rt, rt::Object& canvas, int n, const ModeLook& look, float y,
                       std::function<void()> onClick) {
    const bool jp = rt.language() == rt::Language::Japanese;
    const std::string name = "playButton" + std::to_string(n);
    rt::Object& b = uiObject(rt, name, canvas, {480, 128}, {0.5f, 0.5f}, {0, y});
    b.add<rt::Image>("Title/modeButton", look.colour);  // made clear by the title manager
    // A locked mode shows its own look (see ModeButtonFace): its words stay readable.
    b.add<rt::Button>(std::move(onClick)).greyWhenDisabled = false;
    auto& faceLook = b.add<ModeButtonFace>();
    faceLook.open = look.colour;

    rt::Object& face = uiObject(rt, "Face", b, {480, 128});
    face.add<rt::CanvasGroup>();
    rt::Object& picture = uiObject(rt, "FacePicture", face, {480, 128});
    picture.add<rt::Image>("Title/modeButton", look.colour).raycastTarget = false;
    uiObject(rt, "Icon", face, {64, 64}, {0.5f, 0.5f}, {-166, 4})
        .add<rt::Image>(look.icon, palette::kWhite)
        .raycastTarget = false;
    rt::Object& text = label(rt, "Label", face, jp ? look.nameJp : look.nameEn, 36, {300, 70},
                             {0.5f, 0.5f}, {16, 4});
    text.get<rt::Label>()->color = palette::kWhite;
    text.get<rt::Label>()->bold = true;

    rt::Object& lock = uiObject(rt, "Lock", face, {480, 128});
    uiObject(rt, "LockMark", lock, {52, 52}, {0.5f, 0.5f}, {196, 4})
        .add<rt::Image>("Title/iconLock", palette::kWhite)
        .raycastTarget = false;
    // Between the whales at the screen's sides.
    rt::Object& hint = label(rt, "LockHint", lock, jp ? look.lockedJp : look.lockedEn, 20,
                             {440, 28}, {0.5f, 0.5f}, {0, -80});
    hint.get<rt::Label>()->color = palette::kInk;
    lock.setActive(false);
    faceLook.face = &picture;
    faceLook.lock = &lock;
    return b;
}

void buildReminderPanel(rt::Runtime& rt, rt::Object& canvas, TitleManager& tm) {
    const bool jp = rt.language() == rt::Language::Japanese;
    rt::Object& panel = fullScreen(rt, "ReminderPanel", canvas, "", {0.1f, 0.15f, 0.3f, 0.45f});
    rt::Object& card = uiObject(rt, "ReminderCard", panel, {512, 400});
    card.add<rt::Image>("Title/notificationPanel");
    rt::Object& text =
        label(rt, "ReminderText", card,
              jp ? "おしらせを　オンにしました。\n7日・14日・30日　あそばないと\nくじらたちが　"
                   "おしらせします。\n右上の　ベルで　オフにできます。"
                 : "Reminders are on.\nThe little whales will remind you\nafter 7, 14 and 30 days "
                   "away.\nThe bell at the top right\nturns them off.",
              jp ? 24 : 21, {470, 190}, {0.5f, 0.5f}, {0, -20});
    text.get<rt::Label>()->color = palette::kInk;
    rt::Object& ok = button(rt, "ReminderOKButton", card, "UI/button", {0.27f, 0.5f, 0.82f, 1},
                            {200, 76}, {0.5f, 0.5f}, {0, -150}, [&tm] { tm.CloseReminderPanel(); });
    label(rt, "ReminderOKLabel", ok, "OK", 34, {180, 60}).get<rt::Label>()->color = palette::kWhite;
    panel.setActive(false);
    tm.reminderPanel = &panel;
}

void buildTitle(rt::Runtime& rt) {
    rt::kit::mainCamera(rt, kOrthoSize);
    rt::Object& canvas = rt::kit::canvas(rt);
    rt::Object& managerObject = rt.create("TitleManager");
    auto& tm = managerObject.add<TitleManager>();
    tm.push = "Sound/push";
    tm.privacyPolicyUrl = KOROKUJI_PRIVACY_POLICY_URL;
    tm.bellOn = "Title/bellOn";
    tm.bellOff = "Title/bellOff";

    // The background is a world picture filling the camera's view, so that what the scene's
    // decorations put in the world (bubbles) shows between it and the interface. Its whales sit
    // round the buttons: it is drawn at the design's scale with sky and sea to spare for the
    // tallest phones and tablets (852 x 1494 units about the design's 640 x 1136), so that none
    // is cut on those; only a wider window still scales it up.
    const float unit = 2 * kOrthoSize / 1136;  // world units per canvas unit
    rt.create("TitleBack")
        .add<rt::Sprite>("Title/titleBack", rt::Vec2{852 * unit, 1494 * unit}, rt::Color{}, -100)
        .coversView = true;
    tm.titleJP = &logo(rt, canvas, "titleJP", "Title/logoJP");
    tm.titleEN = &logo(rt, canvas, "titleEN", "Title/logoEN");

    const ModeLook looks[] = {
        {"Title/iconTurn", {0.24f, 0.48f, 0.82f, 1}, "くるくるモード", "Turn Mode", "", ""},
        {"Title/iconSwap",
         {0.18f, 0.55f, 0.32f, 1},
         "いれかえモード",
         "Swap Mode",
         "くるくるモードで　20ページ　クリアすると　あそべます",
         "Clear 20 pages of Turn Mode to play"},
        {"Title/iconRandom",
         {0.8f, 0.4f, 0.1f, 1},
         "ランダムモード",
         "Random Mode",
         "いれかえモードで　5ページ　クリアすると　あそべます",
         "Clear 5 pages of Swap Mode to play"},
    };
    tm.playButton1 = &modeButton(rt, canvas, 1, looks[0], 60, [&tm] { tm.PushStart1(); });
    tm.playButton2 = &modeButton(rt, canvas, 2, looks[1], -110, [&tm] { tm.PushStart2(); });
    tm.playButton3 = &modeButton(rt, canvas, 3, looks[2], -280, [&tm] { tm.PushStart3(); });

    const bool jp = rt.language() == rt::Language::Japanese;
    rt::Object& privacy =
        button(rt, "PrivacyPolicyButton", canvas, "Title/privacyButton", {}, {320, 72}, {0.5f, 0},
               {0, 150}, [&tm] { tm.PushPrivacyPolicy(); });  // above the banner
    rt::Object& privacyText =
        label(rt, "PrivacyPolicyText", privacy, jp ? "プライバシーポリシー" : "Privacy Policy",
              jp ? 22 : 24, {240, 40}, {0.5f, 0.5f}, {26, 2});
    privacyText.get<rt::Label>()->color = palette::kInk;
    privacy.setActive(!tm.privacyPolicyUrl.empty());  // a build without a page has no button

    // The album of coloured pages, in the corner beside the privacy button; shown by the manager
    // once a page is in colour.
    tm.albumButton = &button(
        rt, "AlbumButton", canvas, "UI/button", {0.45f, 0.75f, 0.95f, 1}, {88, 88}, {0, 0},
        {72, 150}, [&tm] { tm.PushAlbumButton(); }, "UI/icon_album");
    tm.albumButton->setActive(false);

    tm.reminderSwitch = &button(
        rt, "ReminderSwitch", canvas, "UI/button", {0.96f, 0.72f, 0.25f, 1}, {88, 88}, {1, 1},
        {-62, -62}, [&tm] { tm.PushReminderSwitch(); }, "Title/bellOn");
    tm.reminderSwitch->setActive(false);  // until the player has been asked
    buildReminderPanel(rt, canvas, tm);
    buildSettingsPanel(rt, canvas);

    // Other apps of ours, in the corner the logo leaves free.
    ads::buildIconAdvert(rt, canvas, {0, 1}, {95, -115});

    tm.whiteFade = &fullScreen(rt, "whiteFade", canvas, "", {1, 1, 1, 1});
    buildSplash(rt);
}

}  // namespace

void buildSplash(rt::Runtime& rt) {
    rt::Object& splash = rt::kit::canvas(rt, "Splash");
    splash.get<rt::Canvas>()->sortOrder = 100;  // above every scene's interface
    splash.add<SplashScreen>();
    fullScreen(rt, "SplashPicture", splash, "", {0.99f, 0.98f, 0.94f, 1});
    uiObject(rt, "SplashMark", splash, {320, 220}, {0.5f, 0.5f}, {0, 60})
        .add<rt::Image>("Title/logoMark");
    const bool jp = rt.language() == rt::Language::Japanese;
    uiObject(rt, "SplashName", splash, kLogotypeSize, {0.5f, 0.5f}, {0, -120})
        .add<rt::Image>(jp ? "Title/logoJP" : "Title/logoEN");
}

void registerTitleScene(rt::Runtime& runtime) {
    runtime.registerScene("Title", buildTitle);
}

}  // namespace title
