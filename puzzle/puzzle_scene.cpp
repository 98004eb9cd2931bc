// The puzzle scene's data: what a scene editor would hold, built in code.
#include "puzzle/puzzle_scene.h"

#include <cstdlib>
#include <functional>
#include <string>

#include "motion/transformer.h"
#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/kit/scene_kit.h"
#include "platform/scene/camera.h"
#include "platform/scene/hit_area.h"
#include "platform/scene/object.h"
#include "platform/scene/sprite.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "puzzle/fair_clock.h"
#include "puzzle/game_controller.h"
#include "puzzle/half.h"
#include "puzzle/keyboard_cursor.h"
#include "puzzle/spark_burst.h"
#include "puzzle/tile.h"
#include "puzzle/tile_slots.h"
#include "puzzle/win_celebration.h"

namespace {

using play::GameController;
using rt::kit::button;
using rt::kit::fullScreen;
using rt::kit::label;
using rt::kit::spriteTemplate;
using rt::kit::uiObject;

using play::kHalfSize;
using play::kTileSize;
constexpr rt::Vec2 kHalfHitBox{1.4f, 1.0f};  // facing halves overlap, no other half does
constexpr float kOrthoSize = 10;
constexpr rt::Color kUnmatchedHalf{0.5f, 0.5f, 0.5f, 0.5f};
constexpr rt::Color kClear{1, 1, 1, 0};

bool debugControlsOn() {
    const char* flag = std::getenv("KOROKUJI_DEBUG");
    return flag && std::string(flag) == "1";
}

// --- world templates -------------------------------------------------------------------------

rt::Object& tileTemplate(rt::Runtime& rt, rt::Object& shine) {
    rt::Object& tile = rt.createTemplate("Tile");
    tile.setTag("tile");
    tile.setLayer(8);
    tile.add<rt::Sprite>("Tile/tile_04", rt::Vec2{kTileSize, kTileSize}, rt::Color{}, 0);
    tile.add<rt::BoxHitArea>(rt::Vec2{kTileSize, kTileSize}).enabled = false;  // on at StartGame
    tile.add<play::Tile>().shinePrefab = &shine;
    tile.add<play::Transformer>();
    // Carried by the pointer, the tile is drawn raised over a larger, fallen-away shadow.
    rt::Lift& lift = tile.add<rt::Lift>();
    lift.shadow = "Puzzle/tileShadow";
    lift.shadowSize = {kTileSize * 1.04f, kTileSize * 1.04f};
    lift.shadowOffset = {0.25f, -0.4f, 0};
    lift.shadowColor = {1, 1, 1, 0.55f};
    play::addTileSlots(rt, tile);
    return tile;
}

rt::Object& halfTemplate(rt::Runtime& rt, const char* colour, bool small) {
    rt::Object& half = rt.createTemplate(small ? "small" : "big");
    half.setTag(colour);
    half.setLayer(9);
    // The half tints (0.5 matched, 0.8 pulsing) read as "as drawn" and "brighter".
    half.add<rt::Sprite>("", kHalfSize, kUnmatchedHalf, 1).tintScale = 2;
    half.add<rt::BoxHitArea>(kHalfHitBox);
    half.add<play::Half>().small = small;
    if (small) half.setLocalScale({1, -1, 1});  // cut line on the edge, body into the tile
    return half;
}

play::tileElement halvesOf(rt::Runtime& rt, const char* colour) {
    return {true, &halfTemplate(rt, colour, false), &halfTemplate(rt, colour, true)};
}

rt::Object& shadowTemplate(rt::Runtime& rt) {
    rt::Object& shadow = rt.createTemplate("tileShadow");
    rt::Object& picture = rt.create("shadowPicture", &shadow);
    picture.setLocalPosition({0.12f, -0.18f, 0});
    picture.add<rt::Sprite>("Puzzle/tileShadow", rt::Vec2{kTileSize * 1.04f, kTileSize * 1.04f},
                            rt::Color{1, 1, 1, 0.8f}, -1);
    return shadow;
}

rt::Object& fixMarkerTemplate(rt::Runtime& rt) {
    rt::Object& marker =
        spriteTemplate(rt, "fixSpark", "Puzzle/fixSpark", {kTileSize, kTileSize}, 12);
    marker.setLayer(8);
    marker.add<rt::BoxHitArea>(rt::Vec2{kTileSize, kTileSize});
    return marker;
}

// --- interface -------------------------------------------------------------------------------

// The top bar holds the way back, the clock and the hint button: the tallest boards reach to
// 125 units below the top, and the banner advert takes the bottom. The clock sits a little left
// of the middle so that the hint button's caption can be read beside its icon.
void buildHud(rt::Runtime& rt, rt::Object& canvas, GameController& gc) {
    gc.timeTitleObj =
        &label(rt, "timeTitleObj", canvas, "TIME", 24, {200, 30}, {0.5f, 1}, {-14, -26});
    gc.timeTextObj =
        &label(rt, "timeTextObj", canvas, "000.00", 56, {210, 70}, {0.5f, 1}, {-14, -76});
    gc.timeTextObj->get<rt::Label>()->bold = true;

    gc.StageButton = &uiObject(rt, "StageButton", canvas, {96, 96}, {0, 1}, {62, -62});
    const rt::Color pill{0.35f, 0.6f, 0.9f, 1};
    gc.stagetButton = &button(
        rt, "stagetButton", *gc.StageButton, "UI/button", pill, {88, 88}, {0.5f, 0.5f}, {},
        [&gc] { gc.PushSelectButton(); }, "UI/icon_back");
    gc.titleButton = &button(
        rt, "titleButton", *gc.StageButton, "UI/button", pill, {88, 88}, {0.5f, 0.5f}, {},
        [&gc] { gc.PushTitleButton(); }, "UI/icon_home");

    // The icon on the left, the two-line caption beside it, left-aligned (its second line is
    // indented with ideographic spaces).
    gc.HintButton = &button(rt, "HintButton", canvas, "UI/hintButton", {}, {220, 80}, {1, 1},
                            {-114, -62}, [&gc] { gc.PushHintButton(); });
    gc.HintButton->get<rt::Button>()->interactable = false;  // until a video is ready
    rt::Object& hintIcon =
        uiObject(rt, "HintButtonIcon", *gc.HintButton, {40, 40}, {0, 0.5f}, {26, 0});
    hintIcon.add<rt::Image>("UI/icon_hint").raycastTarget = false;
    gc.hintText =
        &label(rt, "hintText", *gc.HintButton, "", 18, {166, 60}, {0, 0.5f}, {48 + 83, 0});
    gc.hintText->get<rt::Label>()->align = rt::Label::Align::Left;
    gc.hintText->get<rt::Label>()->color = {0.12f, 0.12f, 0.22f, 1};

    // Below every board and above the banner advert: the tallest boards end 151 units above
    // the canvas's bottom, the banner 90. The buttons keep the pill picture's proportions.
    gc.RotateUI = &uiObject(rt, "RotateUI", canvas, {520, 60}, {0.5f, 0}, {0, 120});
    rt::Object& left = button(
        rt, "RotateLeftButton", *gc.RotateUI, "UI/button", pill, {150, 56}, {0, 0.5f}, {75, 0},
        [&gc] { gc.RotateLeft(); }, "UI/icon_rotate");
    rt::Object& right = button(
        rt, "RotateRightButton", *gc.RotateUI, "UI/button", pill, {150, 56}, {1, 0.5f}, {-75, 0},
        [&gc] { gc.RotateRight(); }, "UI/icon_rotate");
    if (rt::Object* icon = left.child(0)) icon->setLocalScale({-0.8f, 0.8f, 1});  // the other way
    if (rt::Object* icon = right.child(0)) icon->setLocalScale({0.8f, 0.8f, 1});
    gc.RotateUI->setActive(false);
}

void buildWinPanel(rt::Runtime& rt, rt::Object& canvas, GameController& gc) {
    gc.WinUI = &fullScreen(rt, "WinUI", canvas, "", {0.12f, 0.2f, 0.38f, 0});
    rt::Object& panel = uiObject(rt, "WinPanel", *gc.WinUI, {520, 600});
    panel.add<rt::Image>("UI/panel");
    gc.winText = &label(rt, "winText", panel, "", 52, {460, 80}, {0.5f, 1}, {0, -110});
    gc.winText->get<rt::Label>()->bold = true;
    label(rt, "winTimeTitle", panel, "TIME", 28, {300, 40}, {0.5f, 0.5f}, {0, 75});
    gc.timeTextObj2 =
        &label(rt, "timeTextObj2", panel, "000.00", 60, {360, 80}, {0.5f, 0.5f}, {0, 22});
    // The best time and, on a turning board, the taps against par, between the time and the
    // buttons; a new best is stamped beside the time.
    const bool japanese = rt.language() == rt::Language::Japanese;
    gc.bestTextObj = &label(rt, "bestText", panel, "", 30, {400, 40}, {0.5f, 0.5f}, {0, -38});
    gc.tapsTextObj = &label(rt, "tapsText", panel, "", 28, {400, 40}, {0.5f, 0.5f}, {0, -80});
    gc.newBestObj =
        &label(rt, "newBestMark", panel, japanese ? "ベスト更新！" : "New best!",
               japanese ? 24 : 26, {170, 40}, {0.5f, 0.5f}, {136, 104});  // above the time
    gc.newBestObj->setLocalEulerAngles({0, 0, 12});
    gc.newBestObj->get<rt::Label>()->color = {0.9f, 0.3f, 0.25f, 1};
    gc.newBestObj->get<rt::Label>()->bold = true;
    for (rt::Object* line : {gc.bestTextObj, gc.tapsTextObj, gc.newBestObj}) line->setActive(false);
    const rt::Color pill{0.95f, 0.6f, 0.3f, 1};
    gc.StageSelectButton = &button(
        rt, "StageSelectButton", panel, "UI/button", pill, {200, 96}, {0.5f, 0}, {-110, 100},
        [&gc] { gc.PushSelectButton(); }, "UI/icon_back");
    gc.NextStageButton = &button(
        rt, "NextStageButton", panel, "UI/button", pill, {200, 96}, {0.5f, 0}, {-110, 100},
        [&gc] { gc.PushNextButton(); }, "UI/icon_next");
    button(
        rt, "ShareButton", panel, "UI/button", {0.4f, 0.75f, 0.45f, 1}, {200, 96}, {0.5f, 0},
        {110, 100}, [&gc] { gc.PushShareButton(); }, "UI/icon_share");
    gc.WinUI->setActive(false);

    gc.WinEffects = &uiObject(rt, "WinEffects", canvas, {512, 160}, {0.5f, 0.5f}, {0, 330});
    gc.WinEffects->add<rt::Image>("UI/winRibbon").raycastTarget = false;
    rt::Object& ribbonWords =
        label(rt, "winRibbonText", *gc.WinEffects, japanese ? "ステージクリア！" : "STAGE CLEAR!",
              40, {340, 56}, {0.5f, 0.5f}, {0, 8});
    ribbonWords.get<rt::Label>()->color = {0.36f, 0.06f, 0.2f, 1};  // deep plum on the pink
    ribbonWords.get<rt::Label>()->bold = true;
    play::addWinCelebration(rt, *gc.WinEffects);
    gc.WinEffects->setActive(false);
}

void buildQuitDialog(rt::Runtime& rt, rt::Object& canvas, GameController& gc) {
    const bool japanese = rt.language() == rt::Language::Japanese;
    gc.QuitUI = &fullScreen(rt, "QuitUI", canvas, "", {0, 0, 0, 0.5f});
    rt::Object& panel = uiObject(rt, "QuitPanel", *gc.QuitUI, {500, 360});
    panel.add<rt::Image>("UI/panel");
    label(rt, "QuitText", panel, japanese ? "パズルをやめますか？" : "Leave this puzzle?", 34,
          {440, 120}, {0.5f, 1}, {0, -100});
    const rt::Color pill{0.35f, 0.6f, 0.9f, 1};
    rt::Object& yes = button(rt, "QuitYesButton", panel, "UI/button", pill, {200, 90}, {0.5f, 0},
                             {-110, 80}, [&gc] {
                                 if (gc.gameMode == progress::kRandomMode)
                                     gc.PushTitleButton();
                                 else
                                     gc.PushSelectButton();
                             });
    label(rt, "QuitYesText", yes, japanese ? "やめる" : "Leave", 30, {190, 80});
    rt::Object& no = button(rt, "QuitNoButton", panel, "UI/button", {0.95f, 0.6f, 0.3f, 1},
                            {200, 90}, {0.5f, 0}, {110, 80}, [&gc] { gc.switchQuitUI(); });
    label(rt, "QuitNoText", no, japanese ? "つづける" : "Continue", 30, {190, 80});
    gc.QuitUI->setActive(false);
}

// The fair clock's cover: above the board and every dialog, under the white fade.
void buildPauseCover(rt::Runtime& rt, rt::Object& canvas, GameController& gc) {
    rt::Object& holder = rt.create("FairClock");
    play::FairClock& clock = holder.add<play::FairClock>();
    clock.controller = &gc;
    clock.cover = &fullScreen(rt, "PauseUI", canvas, "", clock.coverColour);
    rt::Object& card = uiObject(rt, "PauseCard", *clock.cover, {460, 300});
    card.add<rt::Image>("UI/panel").raycastTarget = false;
    clock.pauseCard = &card;
    rt::Object& title = label(rt, "PauseTitle", card, "", 64, {420, 110}, {0.5f, 0.5f}, {0, 50});
    title.get<rt::Label>()->bold = true;
    clock.title = title.get<rt::Label>();
    clock.note =
        label(rt, "PauseNote", card, "", 26, {420, 90}, {0.5f, 0.5f}, {0, -70}).get<rt::Label>();
    clock.countCard = &uiObject(rt, "CountCard", *clock.cover, {150, 150}, {0.5f, 1}, {-14, -82});
    clock.countCard->add<rt::Image>("UI/panel").raycastTarget = false;
    rt::Object& count = label(rt, "CountText", *clock.countCard, "", 80, {130, 110});
    count.get<rt::Label>()->bold = true;
    clock.count = count.get<rt::Label>();
    clock.cover->setActive(false);
    // Play that starts while the game is away starts held.
    gc.onFadeInComplete = [&clock](GameController& c) {
        c.StartGame();
        clock.playStarted();
    };
}

void buildKeyboardCursor(rt::Runtime& rt, GameController& gc) {
    rt::Object& holder = rt.create("KeyboardCursor");
    play::KeyboardCursor& cursor = holder.add<play::KeyboardCursor>();
    cursor.controller = &gc;
    gc.keyboard = &cursor;
    // Above resting and sliding tiles, under a carried one's lift.
    cursor.frame = &rt.create("cursorFrame");
    cursor.frame->add<rt::Sprite>("Puzzle/cursor", rt::Vec2{kTileSize * 1.1f, kTileSize * 1.1f},
                                  rt::Color{}, 12);
    cursor.frame->setActive(false);
}

void buildDebugControls(rt::Runtime& rt, rt::Object& canvas, GameController& gc) {
    const rt::Color grey{0.82f, 0.82f, 0.84f, 0.95f};  // the dark caption reads on it
    gc.debugBtn = &button(rt, "debugBtn", canvas, "UI/button", grey, {90, 50}, {0, 0}, {55, 128},
                          [&gc] { gc.PushDebugClear(); });
    label(rt, "debugBtnText", *gc.debugBtn, "CLEAR", 18, {90, 60});
    rt::Object& next = button(rt, "DebugShowStage", canvas, "UI/button", grey, {90, 50}, {1, 0},
                              {-55, 128}, [&gc] { gc.DebugShowStage(); });
    label(rt, "DebugShowStageText", next, "NEXT", 18, {90, 60});
    const bool on = debugControlsOn();
    gc.debugBtn->setActive(on);
    // The next listed stage is the game's own puzzle: a play without progress does not lead
    // into it.
    next.setActive(on && gc.context.keepsProgress);
}

}  // namespace

void buildPuzzleScene(rt::Runtime& rt, const play::PlayContext& context) {
    const rt::ScreenInfo screen = rt.screen();

    rt::Object& cam = rt::kit::mainCamera(rt, kOrthoSize);
    cam.get<rt::Camera>()->eventMask =
        ~rt::layerBit(9);  // presses reach tiles and markers, never halves

    rt::Object& controllerObject = rt.create("GameController");
    GameController& gc = controllerObject.add<GameController>();
    gc.context = context;

    // Templates.
    // The backgrounds are drawn for the design's view and cover whatever the screen shows.
    const float viewHeight = 2 * kOrthoSize;
    const rt::Vec2 viewSize{viewHeight * screen.designWidth / screen.designHeight, viewHeight};
    for (const char* back : {"back01", "back02", "back03", "back04"}) {
        rt::Object& t = spriteTemplate(rt, back, std::string("Background/") + back, viewSize, -100);
        t.get<rt::Sprite>()->coversView = true;
        gc.backPrefab.push_back(&t);
    }
    rt::Object& shine =
        spriteTemplate(rt, "shine", "Puzzle/shine", {kTileSize, kTileSize}, 13, kClear);
    gc.TilePrefab = &tileTemplate(rt, shine);
    gc.blueHalfs = halvesOf(rt, "blue");
    gc.greenHalfs = halvesOf(rt, "green");
    gc.redHalfs = halvesOf(rt, "red");
    gc.yellowHalfs = halvesOf(rt, "yellow");
    gc.tileShadowPrefab = &shadowTemplate(rt);
    gc.centerPinPrefab = &spriteTemplate(rt, "centerPin", "Puzzle/centerPin", {0.7f, 0.7f}, 2);
    gc.FixTilePrefab = &fixMarkerTemplate(rt);

    gc.tileColors = {{1.0f, 0.78f, 0.8f, 1},
                     {0.72f, 0.88f, 1.0f, 1},
                     {0.78f, 0.95f, 0.76f, 1},
                     {1.0f, 0.93f, 0.66f, 1},
                     {0.86f, 0.8f, 1.0f, 1}};
    gc.winWordsJP = {"すごい！", "すばらしい！", "おみごと！", "かんぺき！", "やったね！"};
    gc.winWordsEN = {"Great!", "Excellent!", "Wonderful!", "Perfect!", "Well done!"};
    gc.tap = "Sound/tap";
    gc.move = "Sound/move";
    gc.rotate = "Sound/rotate";
    gc.much = "Sound/much";
    gc.good = "Sound/good";
    gc.win = "Sound/win";
    gc.shine = "Sound/shine";
    gc.tileLock = "Sound/tileLock";
    gc.magic = "Sound/magic";
    gc.push = "Sound/push";
    gc.noiz = "Sound/noiz";
    // Play starts when the scene has faded in.
    gc.onFadeInComplete = [](GameController& c) { c.StartGame(); };

    // Interface, back to front.
    rt::Object& canvas = rt::kit::canvas(rt);
    buildHud(rt, canvas, gc);
    buildWinPanel(rt, canvas, gc);
    buildQuitDialog(rt, canvas, gc);
    gc.noizObj = &fullScreen(rt, "noizObj", canvas, "Puzzle/noise", kClear);
    // Presses go through while the static fades in and out; the video itself takes them.
    gc.noizObj->get<rt::Image>()->raycastTarget = false;
    gc.noizObj->setActive(false);
    buildPauseCover(rt, canvas, gc);
    buildKeyboardCursor(rt, gc);
    buildDebugControls(rt, canvas, gc);
    gc.whiteFade = &fullScreen(rt, "whiteFade", canvas, "", {1, 1, 1, 1});
}

void registerPuzzleScene(rt::Runtime& runtime) {
    runtime.resources().registerTemplate("sparkPrefab", [](rt::Runtime&, rt::Object& root) {
        root.add<rt::Sprite>("Puzzle/spark", rt::Vec2{1.2f, 1.2f}, rt::Color{}, 14);
        root.add<play::SparkBurst>();
    });
    runtime.registerScene("Puzzle", [](rt::Runtime& rt) { buildPuzzleScene(rt); });
}
