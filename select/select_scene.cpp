// The select scene's data: what a scene editor would hold, built in code.
#include "select/select_scene.h"

#include <string>

#include "ads/icon_advert.h"
#include "platform/core/runtime.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"
#include "select/burst_template.h"
#include "select/currency_panel.h"
#include "select/select_manager.h"
#include "select/snap_scroll_rect.h"
#include "select/stage_button_manager.h"
#include "select/stage_set_maneger.h"
#include "select/ui_burst.h"

namespace {

using rt::kit::button;
using rt::kit::fullScreen;
using rt::kit::label;
using rt::kit::uiObject;
using rt::kit::uiTemplate;
using selection::SelectManager;

constexpr float kPagesScale = 0.65f;  // the neighbouring pages peek in at the sides
constexpr float kPagesY = -60;
constexpr float kBottomY = -434;  // above the banner advert
constexpr rt::Vec2 kButtonSize{170, 170};

}  // namespace

// The page colours, one key for each page of a cycle of ten.
rt::ColorGradient selection::pageColors() {
    const rt::Color keys[] = {{0.45f, 0.75f, 0.95f, 1}, {0.45f, 0.85f, 0.75f, 1},
                              {0.65f, 0.88f, 0.45f, 1}, {0.97f, 0.88f, 0.40f, 1},
                              {0.98f, 0.70f, 0.45f, 1}, {0.96f, 0.55f, 0.55f, 1},
                              {0.95f, 0.55f, 0.75f, 1}, {0.78f, 0.58f, 0.92f, 1},
                              {0.58f, 0.60f, 0.95f, 1}, {0.50f, 0.70f, 0.98f, 1}};
    rt::ColorGradient g;
    for (int i = 0; i < 10; ++i) g.keys.push_back({static_cast<float>(i) / 10, keys[i]});
    g.keys.push_back({1, keys[0]});
    return g;
}

namespace {

// A flash or sparkle that grows, turns and fades out.
rt::Object& spinBurst(rt::Runtime& rt, const std::string& name, const std::string& picture,
                      rt::Vec2 size, float life, float grow, float spin) {
    auto& burst = selection::burstTemplate<selection::UiBurst>(rt, name, picture, size);
    burst.life = life;
    burst.grow = grow;
    burst.spin = spin;
    return burst.object();
}

}  // namespace

rt::Object& selection::stageButtonTemplate(rt::Runtime& rt, rt::Object& shine) {
    rt::Object& cell = uiTemplate(rt, "Panel", {24, 24});
    cell.add<rt::Image>("UI/stageCell", rt::Color{0.25f, 0.3f, 0.45f, 1}).raycastTarget = false;

    rt::Object& b = uiTemplate(rt, "StageButton", kButtonSize);
    b.add<rt::Image>("UI/stageButton");
    b.add<rt::Button>();
    b.add<rt::CanvasGroup>();
    auto& m = b.add<selection::StageButtonManager>();
    m.panelPrefab = &cell;
    m.shinePrefab = &shine;
    m.shine = "Sound/shine";
    rt::Object& pattern = rt.create("stagePattern", &b);
    pattern.add<rt::UiRect>(rt::Vec2{125, 175});
    pattern.setLocalScale({0.8f, 0.8f, 1});
    pattern.add<rt::CanvasGroup>().blocksRaycasts = false;
    // The stage number, 1-based, on a white pill in the top left corner, drawn over the
    // miniature so that it reads whatever the board's shape.
    rt::Object& number = rt.create("stageNumber", &b);
    number.add<rt::UiRect>(rt::Vec2{60, 40}, rt::Vec2{0, 1});
    number.setLocalPosition({38, -30, 0});
    number.add<rt::Image>("UI/stageNumber").raycastTarget = false;
    number.add<rt::CanvasGroup>().blocksRaycasts = false;
    rt::Object& digits = rt.create("stageNumberText", &number);
    digits.add<rt::UiRect>(rt::Vec2{56, 36});
    digits.setLocalPosition({0, 1, 0});
    rt::Label& text = digits.add<rt::Label>("", 26, rt::Color{0.16f, 0.2f, 0.36f, 1});
    text.bold = true;
    return b;
}

namespace {

rt::Object& pageTemplate(rt::Runtime& rt, rt::Object& stageButton, rt::Object& shine) {
    rt::Object& lock =
        uiTemplate(rt, "Lock", {SelectManager::kPageWidth, SelectManager::kPageHeight});
    // The lock's cover takes every press on a locked page.
    lock.add<rt::Image>("", rt::Color{0.1f, 0.1f, 0.2f, 0.35f});
    lock.add<rt::CanvasGroup>();
    rt::Object& lockImage = rt.create("Image", &lock);
    lockImage.add<rt::UiRect>(rt::Vec2{220, 220});
    lockImage.add<rt::Image>("UI/lock").raycastTarget = false;

    rt::Object& flash = spinBurst(
        rt, "Flash", "", {SelectManager::kPageWidth, SelectManager::kPageHeight}, 1.5f, 1, 0);
    flash.get<rt::Image>()->color = {1, 1, 1, 0};
    flash.get<selection::UiBurst>()->fade = false;  // its fade is the page's to run
    rt::Object& unlockEffect =
        spinBurst(rt, "UnlockEffect", "UI/unlockBurst", {420, 420}, 2, 1.8f, 90);

    rt::Object& page =
        uiTemplate(rt, "StageSet", {SelectManager::kPageWidth, SelectManager::kPageHeight});
    page.setActive(false);  // activated by the page generation
    page.uiRect()->anchor = {0, 1};
    page.add<rt::Image>().effect.greyStone = 1;  // stone until every stage is cleared
    page.add<rt::CanvasGroup>();
    auto& set = page.add<selection::StageSetManeger>();
    set.stageButtonPrefab = &stageButton;
    set.shinePrefab = &shine;
    set.flashPrefab = &flash;
    set.lockPrefab = &lock;
    set.unlockEffectPrefab = &unlockEffect;
    set.shine = "Sound/shine";
    return page;
}

// A little whale swimming across the background: its upper and lower halves.
rt::Object& whale(rt::Runtime& rt, const std::string& name, rt::Object& parent, rt::Vec2 at,
                  int pattern, float scale) {
    rt::Object& w = uiObject(rt, name, parent, {160, 160}, {0.5f, 0.5f}, at);
    w.setLocalScale({scale, scale, 1});
    const std::string base = "Character/tilePattern0" + std::to_string(pattern) + "_01";
    uiObject(rt, "Up", w, {160, 80}, {0.5f, 0.5f}, {0, 40})
        .add<rt::Image>(base + "Up")
        .raycastTarget = false;
    uiObject(rt, "Down", w, {160, 80}, {0.5f, 0.5f}, {0, -40})
        .add<rt::Image>(base + "Down")
        .raycastTarget = false;
    return w;
}

void buildSelect(rt::Runtime& rt) {
    const bool ja = rt.language() == rt::Language::Japanese;
    rt::kit::mainCamera(rt, rt.screen().designHeight / 2);  // world units are canvas units here
    rt::Object& canvas = rt::kit::canvas(rt);

    rt::Object& shine = spinBurst(rt, "Shine", "UI/sparkle", {260, 260}, 1.2f, 1.6f, 120);
    rt::Object& stageButton = selection::stageButtonTemplate(rt, shine);
    rt::Object& page = pageTemplate(rt, stageButton, shine);

    rt::Object& managerObject = rt.create("SelectManager");
    auto& m = managerObject.add<SelectManager>();
    m.gradient = selection::pageColors();
    m.StageSetPrefab = &page;
    m.UIRoot = &canvas;
    m.push = "Sound/push";
    m.shine = "Sound/shine";
    m.click = "Sound/click";
    m.pirorin = "Sound/pirorin";
    m.unlock = "Sound/unlock";

    fullScreen(rt, "Background", canvas, "Background/back01", {}).get<rt::Image>()->raycastTarget =
        false;
    // Drifts above the heading's band (the heading settles at y 440), never across its letters.
    m.char1 = &whale(rt, "char1", canvas, {200, 520}, 2, 0.5f);
    m.char2 = &whale(rt, "char2", canvas, {600, -480}, 5, 0.4f);

    rt::Object& title = label(rt, "titleText", canvas, ja ? "ステージセレクト" : "STAGE SELECT", 48,
                              {600, 70}, {0.5f, 0.5f}, {0, 640});
    title.get<rt::Label>()->bold = true;
    title.get<rt::Label>()->color = {0.16f, 0.3f, 0.55f, 1};
    m.titleText = &title;

    selection::buildCurrencyPanel(rt, canvas, m);
    // Other apps of ours, small, in the corner beside the title.
    ads::buildIconAdvert(rt, canvas, {0, 1}, {80, -100}).setLocalScale({0.8f, 0.8f, 1});

    // The pages, side by side in the scroller's content.
    rt::Object& view =
        uiObject(rt, "scrollView", canvas, {SelectManager::kPageWidth, SelectManager::kPageHeight},
                 {0.5f, 0.5f}, {0, kPagesY});
    view.setLocalScale({kPagesScale, kPagesScale, 1});
    view.add<rt::Image>("", rt::Color{1, 1, 1, 0.3f});
    auto& snap = view.add<selection::SnapScrollRect>();
    // Below one half a finger held between two pages makes the page flip back and forth, so
    // a drag's end would land on either: the screen takes the nearest page.
    snap.scrollWeight = 0.5f;
    rt::Object& content =
        uiObject(rt, "contentView", view, {SelectManager::kPageWidth, SelectManager::kPageHeight});
    snap.content = &content;
    view.setActive(false);  // the set-up activates it once it knows the page count
    m.scrollView = &view;
    m.contentView = &content;

    auto arrow = [&](const std::string& name, float x, float turn, void (SelectManager::*go)()) {
        rt::Object& a = button(
            rt, name, canvas, "UI/button", {1, 0.85f, 0.35f, 1}, {150, 150}, {0.5f, 0.5f},
            {x, kPagesY}, [&m, go] { (m.*go)(); }, "UI/icon_next");
        a.setLocalScale({0.5f, 0.5f, 1});
        a.setLocalEulerAngles({0, 0, turn});
        a.find(name + "Icon")->setLocalScale({1.8f, 1.8f, 1});
        return &a;
    };
    m.nextBtn = arrow("nextBtn", 282, 0, &SelectManager::GoNextPage);
    m.prevBtn = arrow("prevBtn", -282, 180, &SelectManager::GoPrevPage);

    rt::Object& pageText =
        label(rt, "pageText", canvas, "1", 40, {160, 60}, {0.5f, 0.5f}, {0, kBottomY});
    pageText.get<rt::Label>()->color = {0.16f, 0.3f, 0.55f, 1};  // reads on the pale sea
    pageText.get<rt::Label>()->bold = true;
    m.pageText = &pageText;
    m.titleButton = &button(
        rt, "titleButton", canvas, "UI/button", {0.45f, 0.75f, 0.95f, 1}, {110, 64}, {0.5f, 0.5f},
        {-250, kBottomY}, [&m] { m.PushTitleButton(); }, "UI/icon_home");
    // The album of coloured pages, between the way back and the page number (the reward button
    // takes the other side); shown by the manager once a page is in colour.
    m.albumButton = &button(
        rt, "albumButton", canvas, "UI/button", {0.45f, 0.75f, 0.95f, 1}, {100, 64}, {0.5f, 0.5f},
        {-135, kBottomY}, [&m] { m.PushAlbumButton(); }, "UI/icon_album");
    m.albumButton->setActive(false);

    selection::buildCurrencyOverlays(rt, canvas, m);

    // Covers: the input blocker (lifted when the replay ends) and the white fade.
    m.imageFront = &fullScreen(rt, "imageFront", canvas, "", {1, 1, 1, 0});
    m.whiteFade = &fullScreen(rt, "whiteFade", canvas, "", {1, 1, 1, 1});
}

}  // namespace

void registerSelectScene(rt::Runtime& runtime) {
    runtime.registerScene("Select", buildSelect);
}
