// The album's and the replay's scene data: what a scene editor would hold, built in code.
#include "album/album_scene.h"

#include <algorithm>
#include <string>

#include "album/album_manager.h"
#include "platform/base/settings.h"
#include "platform/core/runtime.h"
#include "platform/core/screen_layout.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/object.h"
#include "platform/ui/ui.h"
#include "progress/album.h"
#include "progress/keys.h"
#include "puzzle/game_controller.h"
#include "puzzle/play_context.h"
#include "select/select_scene.h"
#include "select/snap_scroll_rect.h"

namespace album {

namespace {

using rt::kit::button;
using rt::kit::fullScreen;
using rt::kit::label;
using rt::kit::uiObject;

constexpr rt::Color kInk{0.16f, 0.3f, 0.55f, 1};
constexpr rt::Color kPill{0.45f, 0.75f, 0.95f, 1};
constexpr float kPictureAspect = 640.0f / 1040.0f;  // a page picture, width over height
// From the bottom: the banner advert, the count of stone pages, the strip of miniatures; from
// the top: the way back, the title and the page's mode and number. The picture takes the rest.
constexpr float kRemainY = 120;
constexpr float kStagesBottom = 140;
constexpr float kStagesHeight = 372;
constexpr float kTopBar = 134;
constexpr float kGap = 6;

void buildAlbum(rt::Runtime& rt) {
    const bool ja = rt.language() == rt::Language::Japanese;
    const rt::ScreenInfo screen = rt.screen();
    rt::kit::mainCamera(rt, screen.height / 2);
    rt::Object& canvas = rt::kit::canvas(rt);

    rt::Object& managerObject = rt.create("AlbumManager");
    auto& m = managerObject.add<AlbumManager>();
    m.gradient = selection::pageColors();
    m.push = "Sound/push";
    m.click = "Sound/click";
    rt::Object& shine = rt.createTemplate("Shine");  // a miniature never melts here
    shine.add<rt::UiRect>(rt::Vec2{1, 1});
    m.stageButtonPrefab = &selection::stageButtonTemplate(rt, shine);
    m.miniatureScale = 0.45f;

    fullScreen(rt, "Background", canvas, "Background/back01", {}).get<rt::Image>()->raycastTarget =
        false;

    rt::Object& title = label(rt, "titleText", canvas, ja ? "アルバム" : "ALBUM", 48, {400, 64},
                              {0.5f, 1}, {0, -50});
    title.get<rt::Label>()->bold = true;
    title.get<rt::Label>()->color = kInk;
    m.pageText = &label(rt, "pageText", canvas, "", 28, {420, 40}, {0.5f, 1}, {0, -106});
    m.pageText->get<rt::Label>()->color = kInk;
    button(
        rt, "backButton", canvas, "UI/button", kPill, {88, 88}, {0, 1}, {62, -62},
        [&m] { m.PushBackButton(); }, "UI/icon_back");

    // The picture, as large as the room between the top bar and the miniatures allows. Both
    // keep to the safe area: what a notch or a home bar covers is no room.
    const rt::Insets area = rt::interfaceInsets(screen);
    const float room = screen.height - area.top - area.bottom;
    const float bottom = kStagesBottom + kStagesHeight + kGap;
    float height = std::max(room - kTopBar - bottom, 200.0f);
    float width = height * kPictureAspect;
    if (width > AlbumManager::kPageWidth - 40) {
        width = AlbumManager::kPageWidth - 40;
        height = width / kPictureAspect;
    }
    m.pictureSize = {width, height};
    const float centreY = bottom + (room - kTopBar - bottom) / 2;
    rt::Object& view = uiObject(rt, "scrollView", canvas, {AlbumManager::kPageWidth, height},
                                {0.5f, 0}, {0, centreY});
    view.add<rt::Image>("", rt::Color{1, 1, 1, 0});  // takes the drags between the pictures
    auto& snap = view.add<selection::SnapScrollRect>();
    snap.scrollWeight = 0.5f;  // a drag's end lands on the nearest page, as on the select screen
    rt::Object& content = uiObject(rt, "contentView", view, {AlbumManager::kPageWidth, height});
    snap.content = &content;
    view.setActive(false);  // the manager activates it once it knows the page count
    m.scrollView = &view;
    m.contentView = &content;

    auto arrow = [&](const std::string& name, float x, float turn, void (AlbumManager::*go)()) {
        rt::Object& a = button(
            rt, name, canvas, "UI/button", {1, 0.85f, 0.35f, 1}, {150, 150}, {0.5f, 0},
            {x, centreY}, [&m, go] { (m.*go)(); }, "UI/icon_next");
        a.setLocalScale({0.5f, 0.5f, 1});
        a.setLocalEulerAngles({0, 0, turn});
        a.find(name + "Icon")->setLocalScale({1.8f, 1.8f, 1});
        return &a;
    };
    const float arrowX = std::min(width / 2 + 48, 282.0f);
    m.nextBtn = arrow("nextBtn", arrowX, 0, &AlbumManager::GoNextPage);
    m.prevBtn = arrow("prevBtn", -arrowX, 180, &AlbumManager::GoPrevPage);

    m.stages = &uiObject(rt, "stages", canvas, {AlbumManager::kPageWidth, kStagesHeight}, {0.5f, 0},
                         {0, kStagesBottom + kStagesHeight / 2});
    m.remainText = &label(rt, "remainText", canvas, "", 24, {600, 34}, {0.5f, 0}, {0, kRemainY});
    m.remainText->get<rt::Label>()->color = kInk;
    m.emptyText = &label(rt, "emptyText", canvas,
                         ja ? "ページの　ステージを　ぜんぶ\nクリアすると　色が　ついて\nここで　"
                              "絵が　見られます"
                            : "Clear every stage of a page\nto turn it to colour:\nits picture "
                              "then shows here.",
                         30, {560, 200}, {0.5f, 0.5f}, {0, 80});
    m.emptyText->get<rt::Label>()->color = kInk;
    m.emptyText->setActive(false);

    m.imageFront = &fullScreen(rt, "imageFront", canvas, "", {1, 1, 1, 0});
    m.whiteFade = &fullScreen(rt, "whiteFade", canvas, "", {1, 1, 1, 1});
}

// The replay's marks on the puzzle: the clock's caption says it is a replay, and the win
// panel's way back is captioned with where it leads.
void markReplay(rt::Runtime& rt) {
    const bool ja = rt.language() == rt::Language::Japanese;
    rt::Object* holder = rt.find("GameController");
    const play::GameController* gc = holder ? holder->get<play::GameController>() : nullptr;
    if (!gc) return;
    if (rt::Label* caption = gc->timeTitleObj ? gc->timeTitleObj->get<rt::Label>() : nullptr) {
        caption->text = ja ? "リプレイ" : "REPLAY";
        caption->color = {0.42f, 0.06f, 0.04f, 1};  // deep maroon: reads on every sky
        caption->bold = true;
    }
    rt::Object* back = gc->StageSelectButton;
    if (!back) return;
    // Deep brown on the orange, the word and its arrow alike: white would not read on it.
    constexpr rt::Color kOnOrange{0.4f, 0.16f, 0.04f, 1};
    if (rt::Object* icon = back->find("StageSelectButtonIcon")) {
        icon->setLocalPosition({-62, 0, 0});
        if (auto* img = icon->get<rt::Image>()) img->color = kOnOrange;
    }
    rt::Object& words = label(rt, "StageSelectText", *back, ja ? "アルバム" : "Album", ja ? 24 : 28,
                              {120, 60}, {0.5f, 0.5f}, {26, 0});
    words.get<rt::Label>()->color = kOnOrange;
    words.get<rt::Label>()->bold = true;
}

}  // namespace

play::PlayContext replayContext(rt::Runtime& runtime) {
    const rt::Settings& store = runtime.settings();
    play::PlayContext c = play::PlayContext::withoutProgress("Album");
    c.advertOnWayBack = false;  // the way back is the album, not the end of a stage
    const progress::AlbumPage page = progress::rememberedAlbumPage(store);
    c.mode =
        page.mode == progress::kExchangeMode ? progress::kExchangeMode : progress::kTurningMode;
    c.stage = std::max(store.getInt(progress::kReplayStageKey, 0), 0);
    return c;
}

void registerAlbumScenes(rt::Runtime& runtime, PuzzleBuilder buildPuzzle) {
    runtime.registerScene("Album", buildAlbum);
    runtime.registerScene("Replay", [buildPuzzle](rt::Runtime& rt) {
        buildPuzzle(rt, replayContext(rt));
        markReplay(rt);
    });
}

}  // namespace album
